// Carries a camera's newest frame from the thread that acquires it to the GUI thread. The pixels are written once,
// into a spare buffer and outside the lock; all that changes hands under the lock is a reference.
#pragma once

#include "cameras/devices/frame.h"
#include "core/capacity.h"

#include <chrono>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>

// Per slot: the frame lock, and under it whether a frame waits to be taken.
extern PerCamera<std::mutex> pMutex;
extern PerCamera<bool> isImageFill;

class FrameExchange {
public:
    using Clock = Frame::Clock;

    explicit FrameExchange(int slot) : m_slot(slot) {}

    // The time by which deliveries are stamped: the steady clock, unless a simulation that runs in time of its own
    // has put its clock here. Null restores the steady clock.
    static void useClock(std::function<Clock::time_point()> clock);
    static Clock::time_point now();

    // Forgets what was delivered. Only while nothing delivers.
    void reset(cv::Size size);

    cv::Size size() const { return m_size; }
    bool isColour() const { return m_type == CV_8UC4; }

    // For one thread at a time. `fill` writes a whole frame in the station's format, or returns false.
    void deliver(const std::function<bool(cv::Mat&)>& fill);
    // These take continuous pixels of the camera's size. Red, green and blue are for colour mode only.
    void deliverGrey(const uchar* pixels);
    void deliverRgb(const uchar* pixels);

    std::optional<Frame> take();
    bool hasDelivered() const;
    Clock::duration silence() const;
    // When the camera was last opened: a frame delivered before then is from before a loss.
    Clock::time_point openedAt() const;
    // The camera's usual gap between deliveries, of the last few: a hitch among them does not count. Nothing until two
    // frames have come since the opening.
    std::optional<Clock::duration> frameInterval() const;

private:
    cv::Mat spareBuffer();

    int m_slot;
    cv::Size m_size;
    int m_type = CV_8UC1;

    // Under the frame lock.
    std::deque<cv::Mat> m_buffers; // The one used last is at the back.
    Frame m_newest;
    bool m_hasDelivered = false;
    Clock::time_point m_openedAt;
    Clock::time_point m_lastDelivery;
    std::deque<Clock::duration> m_gaps; // The newest at the back.
};
