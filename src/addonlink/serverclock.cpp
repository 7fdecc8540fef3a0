#include "addonlink/serverclock.h"

#include "platform/tools.h"

#include <QDateTime>
#include <QEventLoop>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>

namespace {

constexpr std::chrono::seconds patience{1};

// The last millisecond of the year 9999.
constexpr double latestTimeMs = 253402300799999.0;

// Empty when the request fails or takes too long.
QByteArray download(const QUrl& url)
{
    QNetworkAccessManager network;
    QNetworkReply* const reply = network.get(QNetworkRequest(url));

    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(patience, &loop, &QEventLoop::quit);
    loop.exec();

    if (!reply->isFinished())
        reply->abort();
    return reply->error() == QNetworkReply::NoError ? reply->readAll() : QByteArray();
}

} // namespace

void setClockFromServer(const QString& address, const QString& port)
{
    const QByteArray answer = download(QString("http://%1:%2/zarodez17/api/time").arg(address, port));
    const double timeMs = QJsonDocument::fromJson(answer)["result"]["time"].toDouble(-1);
    if (timeMs < 0 || timeMs > latestTimeMs)
        return;

    const QDateTime time = QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(timeMs));
    platform::runTool("date", {"-s", QLocale::c().toString(time, u"yyyyMMdd hh:mm:ss")});
    platform::runTool("hwclock", {"--systohc"});
}
