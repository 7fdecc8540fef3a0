#include "platform/sdk/folder/framepump.h"

namespace platform::sdk::folder {
namespace {

constexpr std::chrono::milliseconds frameWait{100};

} // namespace

FramePump::FramePump(FolderDevice& device, std::function<void(const cv::Mat&)> callback)
    : m_device(device), m_callback(std::move(callback))
{
    m_device.start();
    m_thread = std::thread(&FramePump::run, this);
}

FramePump::~FramePump()
{
    m_ending = true;
    m_device.stop();
    m_thread.join();
}

void FramePump::run()
{
    while (!m_ending) {
        const cv::Mat frame = m_device.waitForFrame(frameWait);
        if (!frame.empty())
            m_callback(frame);
    }
}

} // namespace platform::sdk::folder
