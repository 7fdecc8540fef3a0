#include "cameras/devices/camerathread.h"

#include "cameras/devices/cameradevice.h"

namespace {

using namespace std::chrono_literals;

constexpr auto warmUp = 300ms;
constexpr auto pauseBetweenPasses = 10ms;

} // namespace

CameraThread::~CameraThread()
{
    {
        const std::lock_guard lock(m_mutex);
        m_ending = true;
    }
    m_changed.notify_one();
    if (m_thread.joinable())
        m_thread.join();
}

void CameraThread::setRunning(bool running)
{
    const std::lock_guard lock(m_mutex);
    m_running = running;
    m_changed.notify_one();
    if (running && !m_thread.joinable())
        m_thread = std::thread(&CameraThread::run, this);
}

bool CameraThread::isRunning() const
{
    const std::lock_guard lock(m_mutex);
    return m_running;
}

void CameraThread::run()
{
    for (auto pause = warmUp; waitForTurn(pause);) {
        const CameraDevice::NextPass next = m_device.acquire();
        if (next == CameraDevice::NextPass::Never)
            return;
        pause = next == CameraDevice::NextPass::AtOnce ? 0ms : pauseBetweenPasses;
    }
}

// False when the thread is to end.
bool CameraThread::waitForTurn(std::chrono::milliseconds pause)
{
    std::unique_lock lock(m_mutex);
    m_changed.wait_for(lock, pause, [this] { return m_ending; });
    m_changed.wait(lock, [this] { return m_ending || m_running; });
    return !m_ending;
}
