#include "platform/host.h"

#include "platform/files.h"

#include <QDir>

namespace platform {

QString root()
{
    return qEnvironmentVariable(rootVariable);
}

QString hostPath(const QString& path)
{
    const QString folder = root();
    if (folder.isEmpty() || !path.startsWith('/') || path == "/proc/sys/kernel/random/uuid")
        return path;
    return QDir(folder).absolutePath() + path;
}

bool isInterfaceUsable(const QString& name)
{
    if (root().isEmpty())
        return true;
    const QString listed = QString::fromUtf8(readFile(hostPath("/etc/interfaces")).value_or(QByteArray()));
    return listed.simplified().split(' ', Qt::SkipEmptyParts).contains(name);
}

} // namespace platform
