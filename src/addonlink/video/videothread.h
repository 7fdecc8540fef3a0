// Shares the screen. It is grabbed on the GUI thread, to which this object belongs; the thread converts the newest
// grab and copies it into the stream's segment.
#pragma once

#include "addonlink/video/videoshareinfo.h"

#include <QImage>
#include <QTimer>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace cv {
class Mat;
}

class VideoThread {
public:
    // Starts at once. Frames are copied only while maySend, which is asked on the share thread, says so.
    VideoThread(VideoShares shares, std::function<QImage()> grabScreen, std::function<bool()> maySend);
    ~VideoThread();

private:
    void run();
    void idestory();
    void updateData_main2cache();
    std::map<int, QImage> cachedFrames();
    void UpdateMemory(int id, const QImage& frame, cv::Mat& i420) const;
    bool sleepUntil(std::chrono::steady_clock::time_point time);

    const VideoShares m_shares;
    const std::function<QImage()> m_grabScreen;
    const std::function<bool()> m_maySend;
    QTimer m_grabTimer;

    std::mutex m_cacheMutex; // Guards the two below.
    std::map<int, QImage> m_frameCache;
    bool m_running = true;
    std::condition_variable m_stopped;

    std::thread m_thread;
};
