// Kills a process at a chosen change to the program folder. A moment picked by the clock would hardly ever fall within
// a write.
#pragma once

#include <QFile>

#include <atomic>
#include <chrono>
#include <thread>

namespace rig {

class Fuse {
public:
    // Blows so long after the last of so many creations, writes, renamings and removals.
    Fuse(qint64 process, int changes, std::chrono::milliseconds delay);
    ~Fuse();

    bool hasBlown() const { return m_blown; }
    // There were changes, but too few, and none for a second.
    bool isQuiet() const { return m_quiet; }

private:
    bool awaitChanges(int count);

    QFile m_changes;
    std::atomic<bool> m_blown{false};
    std::atomic<bool> m_quiet{false};
    std::atomic<bool> m_stopping{false};
    std::thread m_thread;
};

} // namespace rig
