/*
 * Counts inotify events on a thread of its own and sends SIGKILL to a process once a chosen number
 * has come. The watches are set before the constructor returns, so work begun after it is counted
 * from its first change. The destructor stops the count and joins the thread.
 */
#include "rig/trials/fuse.h"

#include <QDeadlineTimer>
#include <QDir>

#include <csignal>
#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

namespace rig {

Fuse::Fuse(qint64 process, int changes, std::chrono::milliseconds delay)
{
    if (process <= 0)
        qFatal("A fuse needs a running process");
    m_changes.open(inotify_init1(IN_CLOEXEC), QIODevice::ReadOnly, QFile::AutoCloseHandle);
    // The listing keeps ".", so the folder itself is watched as well as its direct subfolders.
    for (const QString& folder : QDir().entryList(QDir::Dirs | QDir::NoDotDot))
        inotify_add_watch(m_changes.handle(), QFile::encodeName(folder),
                          IN_CREATE | IN_MODIFY | IN_MOVED_TO | IN_DELETE);

    m_thread = std::thread([=] {
        if (!awaitChanges(changes))
            return;
        std::this_thread::sleep_for(delay);
        // Set before the kill, so whoever finds the process dead by this fuse already reads true.
        m_blown = true;
        kill(static_cast<pid_t>(process), SIGKILL);
    });
}

Fuse::~Fuse()
{
    m_stopping = true;
    m_thread.join();
}

bool Fuse::awaitChanges(int count)
{
    constexpr int idleMs = 10;
    QDeadlineTimer quiet(QDeadlineTimer::Forever);
    while (count > 0 && !m_stopping) {
        pollfd waiting{m_changes.handle(), POLLIN, 0};
        alignas(inotify_event) char events[4096];
        const ssize_t size = poll(&waiting, 1, idleMs) > 0 ? read(waiting.fd, events, sizeof events) : 0;
        for (const char* next = events; next < events + size; --count)
            next += sizeof(inotify_event) + reinterpret_cast<const inotify_event*>(next)->len;
        if (size > 0)
            quiet.setRemainingTime(std::chrono::seconds(1));
        m_quiet = quiet.hasExpired();
    }
    // One read may bring more events than were left to count, which takes it below zero.
    return count <= 0;
}

} // namespace rig
