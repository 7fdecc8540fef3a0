// The one program behind every stand-in tool. It goes by the name that it was started under.

#include "platform/files.h"
#include "platform/host.h"
#include "rig/standintools.h"

#include <QFileInfo>
#include <QThread>

#include <sys/sem.h>
#include <sys/shm.h>

#include <cstdio>

namespace {

bool setDate(const QString& argument)
{
    // Without its dashes, "2024-05-01 12:00:00" reads the same as "20240501 12:00:00", so both
    // forms are accepted.
    const QDateTime time = QDateTime::fromString(QString(argument).remove('-'), "yyyyMMdd hh:mm:ss");
    if (time.isValid())
        rig::setClock(time);
    return time.isValid();
}

bool changeMounts(const QStringList& call)
{
    const QString path = platform::hostPath("/proc/mounts");
    QStringList mounts = QString(platform::readFile(path).value_or("")).split('\n', Qt::SkipEmptyParts);
    if (call[0] == "mount") {
        // "mount /dev/sdb1 /mnt" adds the line "/dev/sdb1 /mnt vfat rw 0 0".
        mounts << call.mid(1).join(' ') + " vfat rw 0 0";
    } else {
        // The spaces on both sides keep "/mnt" from matching "/mnt2". Of several mounts on one
        // folder the latest goes, as with the real umount.
        const QStringList onThatFolder = mounts.filter(' ' + call.last() + ' ');
        if (onThatFolder.isEmpty())
            return false;
        mounts.removeOne(onThatFolder.last());
    }
    return platform::replaceFile(path, mounts.join('\n').toUtf8() + '\n');
}

bool removeIpcObject(const QString& kind, int id)
{
    // Any kind but "-m" is taken for a semaphore set. semctl() ignores the semaphore number for
    // IPC_RMID.
    return (kind == "-m" ? shmctl(id, IPC_RMID, nullptr) : semctl(id, 0, IPC_RMID)) == 0;
}

bool takeEffect(const QStringList& call)
{
    if (call[0] == "date" && call.value(1) == "-s")
        return setDate(call.value(2));
    if (call[0] == "mount" || call[0] == "umount")
        return changeMounts(call);
    if (call[0] == "ipcrm" && call.size() == 3)
        return removeIpcObject(call[1], call[2].toInt());
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QStringList call{QFileInfo(argv[0]).fileName()};
    for (int index = 1; index < argc; ++index)
        call << QString::fromUtf8(argv[index]);
    // Recorded before the delay, so a call can be seen while the tool is still busy, and also when
    // it is told to fail.
    rig::recordToolCall(call);

    const rig::ToolScript script = rig::toolScript(call[0]);
    QThread::msleep(script.delayMs);
    std::fwrite(script.output.constData(), 1, script.output.size(), stdout);
    // A scripted failure has no effect: a umount that is told to fail leaves the list of mounts as
    // it was.
    if (script.exitCode != 0)
        return script.exitCode;
    return takeEffect(call) ? 0 : 1;
}
