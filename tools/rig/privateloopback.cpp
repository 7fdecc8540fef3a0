/*
 * Moves the calling thread into new network and IPC namespaces, first directly and then by way of
 * a new user namespace, and brings the loopback up there. The outcome of the first attempt is kept
 * for the whole process. Where both ways fail, usePrivateLoopback() takes a file lock instead, so
 * that the processes that call it take turns.
 */
#include "rig/privateloopback.h"

#include <QByteArray>

#include <fcntl.h>
#include <net/if.h>
#include <sched.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <fstream>
#include <mutex>

namespace rig {
namespace {

constexpr int namespaces = CLONE_NEWNET | CLONE_NEWIPC;
constexpr char lockFile[] = "/tmp/mould-monitor-loopback.lock";

// A user without privileges has them in a user namespace, which only a process with one thread can enter.
bool unshareAsUser()
{
    // Read before unshare(), because in a new user namespace without a map both ids read as the
    // overflow id.
    const uid_t user = getuid();
    const gid_t group = getgid();
    if (unshare(CLONE_NEWUSER | namespaces) != 0)
        return false;
    // The kernel lets a user without privileges write gid_map only after setgroups is denied.
    std::ofstream("/proc/self/setgroups") << "deny";
    std::ofstream("/proc/self/uid_map") << user << ' ' << user << " 1";
    std::ofstream("/proc/self/gid_map") << group << ' ' << group << " 1";
    return true;
}

void raiseLoopback()
{
    ifreq request{};
    qstrcpy(request.ifr_name, "lo");
    request.ifr_flags = IFF_UP | IFF_LOOPBACK | IFF_RUNNING;
    const int control = socket(AF_INET, SOCK_DGRAM, 0);
    if (ioctl(control, SIOCSIFFLAGS, &request) != 0)
        qFatal("The loopback of the new network namespace does not come up");
    close(control);
}

void takeLock()
{
    // The lock goes with the descriptor, which therefore stays open.
    if (flock(open(lockFile, O_RDONLY | O_CREAT | O_CLOEXEC, 0666), LOCK_EX) != 0)
        qFatal("Can't lock %s", lockFile);
}

} // namespace

bool tryPrivateLoopback()
{
    static const bool isPrivate = [] {
        const bool unshared = unshare(namespaces) == 0 || unshareAsUser();
        if (unshared)
            raiseLoopback();
        return unshared;
    }();
    return isPrivate;
}

void usePrivateLoopback()
{
    // A second flock() through a newly opened descriptor would wait for the first one, even within
    // this process.
    static std::once_flag once;
    if (!tryPrivateLoopback())
        std::call_once(once, takeLock);
}

} // namespace rig
