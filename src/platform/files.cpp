#include "platform/files.h"

#include "platform/clock.h"

#include <QFile>
#include <QSaveFile>

namespace platform {

std::optional<QByteArray> readFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

bool replaceFile(const QString& path, const QByteArray& content, FileAccess access)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (access == FileAccess::OwnerOnly && !file.setPermissions(QFile::ReadOwner | QFile::WriteOwner))
        return false;
    // A small write only fills the buffer, and commit() does not notice when emptying it fails.
    return file.write(content) == content.size() && file.flush() && file.commit();
}

bool copyFile(const QString& source, const QString& target)
{
    constexpr qint64 chunkSize = 1 << 20;

    QFile from(source);
    QSaveFile to(target);
    if (!from.open(QIODevice::ReadOnly) || !to.open(QIODevice::WriteOnly))
        return false;
    while (!from.atEnd()) {
        const QByteArray chunk = from.read(chunkSize);
        if (chunk.isEmpty() || to.write(chunk) != chunk.size())
            return false;
    }
    return to.flush() && to.commit();
}

bool keepAside(const QString& path)
{
    if (!QFile::exists(path))
        return true;
    const QString stem = path + ".damaged-" + now().toString("yyyyMMdd-hhmmss");
    QString name = stem;
    for (int number = 2; QFile::exists(name); ++number)
        name = stem + '-' + QString::number(number);
    return QFile::rename(path, name);
}

} // namespace platform
