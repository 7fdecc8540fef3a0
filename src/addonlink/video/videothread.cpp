#include "addonlink/video/videothread.h"

#include <opencv2/imgproc.hpp>

#include <cstring>

namespace {

constexpr std::chrono::milliseconds framePeriod{1000 / VideoShareInfo::fps};

// A frame of another size, as after a change of resolution, is stretched to fit.
bool convertToI420(const QImage& frame, cv::Size size, cv::Mat& i420)
{
    const QImage pixels =
        frame.format() == QImage::Format_ARGB32_Premultiplied ? frame : frame.convertToFormat(QImage::Format_RGB32);
    try {
        cv::Mat bgra(pixels.height(), pixels.width(), CV_8UC4, const_cast<uchar*>(pixels.constBits()),
                     pixels.bytesPerLine());
        if (bgra.size() != size)
            cv::resize(bgra, bgra, size);
        cv::cvtColor(bgra, i420, cv::COLOR_BGRA2YUV_I420);
    } catch (const cv::Exception&) {
        return false;
    }
    return true;
}

} // namespace

VideoThread::VideoThread(VideoShares shares, std::function<QImage()> grabScreen, std::function<bool()> maySend)
    : m_shares(std::move(shares)), m_grabScreen(std::move(grabScreen)), m_maySend(std::move(maySend))
{
    m_grabTimer.callOnTimeout([this] { updateData_main2cache(); });
    m_grabTimer.start(framePeriod);
    m_thread = std::thread(&VideoThread::run, this);
}

VideoThread::~VideoThread()
{
    idestory();
}

void VideoThread::idestory()
{
    m_grabTimer.stop();
    {
        const std::lock_guard lock(m_cacheMutex);
        m_running = false;
    }
    m_stopped.notify_one();
    m_thread.join();
}

void VideoThread::updateData_main2cache()
{
    QImage frame = m_grabScreen();
    if (frame.isNull())
        return;
    const std::lock_guard lock(m_cacheMutex);
    m_frameCache[VideoShareInfo::screenStream].swap(frame);
}

void VideoThread::run()
{
    cv::Mat i420;
    std::chrono::steady_clock::time_point passEnd;
    do {
        passEnd = std::chrono::steady_clock::now() + framePeriod;
        if (m_maySend()) {
            for (const auto& [id, frame] : cachedFrames())
                UpdateMemory(id, frame, i420);
        }
    } while (sleepUntil(passEnd));
}

std::map<int, QImage> VideoThread::cachedFrames()
{
    const std::lock_guard lock(m_cacheMutex);
    return m_frameCache;
}

void VideoThread::UpdateMemory(int id, const QImage& frame, cv::Mat& i420) const
{
    const auto entry = m_shares.find(id);
    if (entry == m_shares.end() || !entry->second.isUsable())
        return;

    const VideoShareInfo& share = entry->second;
    if (!convertToI420(frame, {share.width, share.height}, i420) || !share.semaphore->P_sem(framePeriod))
        return;
    std::memcpy(share.shmAddr.get(), i420.data, share.size);
    share.semaphore->V_sem();
}

// False when the thread is to end.
bool VideoThread::sleepUntil(std::chrono::steady_clock::time_point time)
{
    std::unique_lock lock(m_cacheMutex);
    return !m_stopped.wait_until(lock, time, [this] { return !m_running; });
}
