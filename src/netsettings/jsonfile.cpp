#include "netsettings/jsonfile.h"

#include <QDir>
#include <QJsonDocument>

std::optional<QJsonObject> readJsonFile(const QString& path)
{
    const QJsonDocument document = QJsonDocument::fromJson(platform::readFile(path).value_or(QByteArray()));
    return document.isObject() ? std::optional(document.object()) : std::nullopt;
}

bool replaceJsonFile(const QString& path, const QJsonObject& content, platform::FileAccess access)
{
    return QDir().mkpath(QFileInfo(path).path()) &&
           platform::replaceFile(path, QJsonDocument(content).toJson(), access);
}
