/*
 * Callers leave writes in a map keyed by file; one thread takes the whole map at a time and runs
 * it outside the lock, so that adding never waits for the disk. One mutex guards the map and both
 * flags. The queue starts at its first use, and its destructor lets the thread complete what is
 * still waiting.
 */
#include "platform/writequeue.h"

#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

namespace platform {
namespace {

class WriteQueue {
public:
    ~WriteQueue()
    {
        change([this] { m_closing = true; });
        m_thread.join();
    }

    void add(const QString& file, std::function<void()> write)
    {
        change([&] { m_waiting[file] = std::move(write); });
    }

    void finish()
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return m_waiting.empty() && !m_writing; });
    }

private:
    using Writes = std::map<QString, std::function<void()>>;

    void change(const std::function<void()>& step)
    {
        const std::lock_guard lock(m_mutex);
        step();
        m_changed.notify_all();
    }

    // None once the queue closes.
    Writes takeWrites()
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return !m_waiting.empty() || m_closing; });
        // Set under the same lock that empties the map, so that finish() can't see an empty map
        // while its writes have yet to run.
        m_writing = !m_waiting.empty();
        return std::exchange(m_waiting, {});
    }

    void serve()
    {
        for (Writes writes = takeWrites(); !writes.empty(); writes = takeWrites()) {
            // Runs in order of file name, not of arrival.
            for (const auto& [file, write] : writes)
                write();
            change([this] { m_writing = false; });
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_changed;
    Writes m_waiting;
    bool m_writing = false;
    bool m_closing = false;
    // Must stay the last member: the thread starts right here and uses all those above.
    std::thread m_thread{&WriteQueue::serve, this};
};

WriteQueue& queue()
{
    static WriteQueue instance;
    return instance;
}

} // namespace

void writeLater(const QString& file, std::function<void()> write)
{
    queue().add(file, std::move(write));
}

void finishWrites()
{
    queue().finish();
}

} // namespace platform
