// The acquisition thread of an open camera. It makes its device's passes while the run flag is set, and is joined
// when it is destroyed.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

class CameraDevice;

class CameraThread {
public:
    explicit CameraThread(CameraDevice& device) : m_device(device) {}
    ~CameraThread();

    // Does not wait for a pass that is under way.
    void setRunning(bool running);
    bool isRunning() const;

private:
    void run();
    bool waitForTurn(std::chrono::milliseconds pause);

    CameraDevice& m_device;
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_running = false;
    bool m_ending = false;
    std::thread m_thread;
};
