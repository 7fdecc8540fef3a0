#include "platform/sdk/player.h"

#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace platform::sdk::player {
namespace {

constexpr int wrongOrderError = 2;

// A folder's stream is YV12 already, so playing is handing the newest picture over to the player's thread.
class FolderPort : public Port {
public:
    ~FolderPort() override
    {
        {
            const std::lock_guard lock(m_mutex);
            m_ending = true;
        }
        m_changed.notify_one();
        if (m_thread.joinable())
            m_thread.join();
    }

    bool openStream(const QByteArray& header, int sourceBufferBytes) override
    {
        m_capacity = sourceBufferBytes;
        return header == "YV12";
    }

    bool setDisplayCallback(std::function<void(const std::uint8_t*, std::size_t)> callback) override
    {
        m_callback = std::move(callback);
        return true;
    }

    bool setDisplayBuffers(int count) override { return count > 0; }

    bool play() override
    {
        if (m_capacity == 0 || !m_callback || m_thread.joinable())
            return fail(wrongOrderError);
        m_thread = std::thread(&FolderPort::display, this);
        return true;
    }

    bool inputData(const QByteArray& data) override
    {
        if (data.size() > m_capacity)
            return fail(bufferFullError);
        const std::lock_guard lock(m_mutex);
        m_waiting.assign(data.begin(), data.end());
        m_changed.notify_one();
        return true;
    }

    int lastError() override { return m_lastError; }

private:
    bool fail(int error)
    {
        m_lastError = error;
        return false;
    }

    void display()
    {
        std::vector<char> shown;
        while (takePicture(shown))
            m_callback(reinterpret_cast<const std::uint8_t*>(shown.data()), shown.size());
    }

    bool takePicture(std::vector<char>& picture)
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return m_ending || !m_waiting.empty(); });
        picture.clear();
        picture.swap(m_waiting);
        return !m_ending;
    }

    int m_capacity = 0;
    int m_lastError = 0;
    std::function<void(const std::uint8_t*, std::size_t)> m_callback;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<char> m_waiting;
    bool m_ending = false;
    std::thread m_thread;
};

} // namespace

std::unique_ptr<Port> getPort()
{
    return std::make_unique<FolderPort>();
}

} // namespace platform::sdk::player
