// The thread of a library that pushes frames: streams a folder's camera into a callback for as long as it lives.
#pragma once

#include "platform/sdk/folder/folderdevice.h"

#include <atomic>
#include <thread>

namespace platform::sdk::folder {

class FramePump {
public:
    FramePump(FolderDevice& device, std::function<void(const cv::Mat&)> callback);
    ~FramePump();
    Q_DISABLE_COPY_MOVE(FramePump)

private:
    void run();

    FolderDevice& m_device;
    std::function<void(const cv::Mat&)> m_callback;
    std::atomic<bool> m_ending{false};
    std::thread m_thread;
};

} // namespace platform::sdk::folder
