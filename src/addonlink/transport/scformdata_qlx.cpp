#include "addonlink/transport/scformdata_qlx.h"

#include <QStringList>

namespace {

constexpr char lineEnd[] = "\r\n";
constexpr char blankLine[] = "\r\n\r\n";

// A status line starts with the protocol, and has no path.
void takePath(const QString& line, QString& path)
{
    if (line.indexOf("HTTP/1.1") <= 0)
        return;
    const QStringList pieces = line.split(' ', Qt::SkipEmptyParts);
    if (pieces.size() > 2)
        path = pieces[1];
}

void takeId(const QString& line, QString& id)
{
    if (!line.contains("User-Agent"))
        return;
    const QStringList pieces = line.split(':', Qt::SkipEmptyParts);
    if (pieces.size() > 1)
        id = pieces.mid(1).join(':').remove(' ');
}

} // namespace

QByteArray frameRequest(const SCFormData_QLX& request)
{
    // The peer counts characters, not bytes.
    const int contentLength = request.body.size();

    const QStringList head{"POST " + request.head.path + " HTTP/1.1", "User-Agent: " + request.head.id,
                           "Content-Length: " + QString::number(contentLength)};
    return (head.join(lineEnd) + blankLine + request.body).toUtf8();
}

std::optional<SCFormData_QLX> parseMessage(const QByteArray& bytes)
{
    // The text ends at the first zero byte.
    const QStringList parts = QString::fromUtf8(bytes.constData()).split(blankLine);
    if (parts.size() != 2)
        return std::nullopt;

    SCFormData_QLX message;
    message.body = parts[1];
    for (const QString& line : parts[0].split(lineEnd)) {
        takePath(line, message.head.path);
        takeId(line, message.head.id);
    }
    if (message.head.id.isEmpty())
        return std::nullopt;
    return message;
}
