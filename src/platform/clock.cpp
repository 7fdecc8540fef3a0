#include "platform/clock.h"

#include "platform/files.h"
#include "platform/host.h"

namespace platform {

QDateTime now()
{
    const QDateTime time = QDateTime::currentDateTime();
    if (root().isEmpty())
        return time;
    return time.addSecs(readFile(hostPath(clockOffsetFile)).value_or(QByteArray()).trimmed().toLongLong());
}

QDate today()
{
    return now().date();
}

} // namespace platform
