#include "cameras/devices/frameexchange.h"

#include "core/globals.h"
#include "inspection/pixels/frames.h"
#include "inspection/pixels/miscfunc.h"

#include <opencv2/core.hpp>

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

PerCamera<std::mutex> pMutex;
PerCamera<bool> isImageFill;

namespace {

// One being written, one waiting, and the station's working, inspected and shown frames.
constexpr std::size_t bufferLimit = 5;
// Enough to see the camera's usual rate, few enough to follow a change of speed.
constexpr std::size_t gapsKept = 8;

// A camera's thread stamps its deliveries while the GUI thread may put another clock here.
std::mutex clockMutex;
std::function<FrameExchange::Clock::time_point()> simulatedClock;

} // namespace

void FrameExchange::useClock(std::function<Clock::time_point()> clock)
{
    const std::lock_guard lock(clockMutex);
    simulatedClock = std::move(clock);
}

FrameExchange::Clock::time_point FrameExchange::now()
{
    const std::lock_guard lock(clockMutex);
    return simulatedClock ? simulatedClock() : Clock::now();
}

void FrameExchange::reset(cv::Size size)
{
    const std::lock_guard lock(pMutex[m_slot]);
    m_size = size;
    m_type = gisColor ? CV_8UC4 : CV_8UC1;
    m_buffers.clear();
    m_newest = {};
    m_hasDelivered = false;
    m_openedAt = m_lastDelivery = now();
    m_gaps.clear();
    isImageFill[m_slot] = false;
}

void FrameExchange::deliver(const std::function<bool(cv::Mat&)>& fill)
{
    Frame frame;
    frame.image = spareBuffer();
    if (!fill(frame.image))
        return;
    frame.brightness = static_cast<int>(cv::sum(frame.image)[0] / m_size.area());

    frame.delivered = now();

    const std::lock_guard lock(pMutex[m_slot]);
    if (m_hasDelivered) {
        if (m_gaps.size() == gapsKept)
            m_gaps.pop_front();
        m_gaps.push_back(frame.delivered - m_lastDelivery);
    }
    m_hasDelivered = true;
    m_lastDelivery = frame.delivered;
    std::swap(m_newest, frame);
    isImageFill[m_slot] = true;
}

void FrameExchange::deliverGrey(const uchar* pixels)
{
    deliver([&](cv::Mat& frame) {
        if (isColour())
            Gray2RGBA(const_cast<uchar*>(pixels), frame.ptr<int>(), frame.cols, frame.rows);
        else
            std::memcpy(frame.data, pixels, frame.total());
        return true;
    });
}

void FrameExchange::deliverRgb(const uchar* pixels)
{
    deliver([&](cv::Mat& frame) {
        RGB2RGBA(frame.data, const_cast<uchar*>(pixels), frame.cols, frame.rows);
        return true;
    });
}

std::optional<Frame> FrameExchange::take()
{
    const std::lock_guard lock(pMutex[m_slot]);
    if (!std::exchange(isImageFill[m_slot], false))
        return std::nullopt;
    return std::exchange(m_newest, {});
}

bool FrameExchange::hasDelivered() const
{
    const std::lock_guard lock(pMutex[m_slot]);
    return m_hasDelivered;
}

FrameExchange::Clock::duration FrameExchange::silence() const
{
    const std::lock_guard lock(pMutex[m_slot]);
    return now() - m_lastDelivery;
}

FrameExchange::Clock::time_point FrameExchange::openedAt() const
{
    const std::lock_guard lock(pMutex[m_slot]);
    return m_openedAt;
}

std::optional<FrameExchange::Clock::duration> FrameExchange::frameInterval() const
{
    const std::lock_guard lock(pMutex[m_slot]);
    if (m_gaps.empty())
        return std::nullopt;
    std::vector<Clock::duration> gaps(m_gaps.begin(), m_gaps.end());
    const auto usual = gaps.begin() + (gaps.size() - 1) / 2;
    std::nth_element(gaps.begin(), usual, gaps.end());
    return *usual;
}

cv::Mat FrameExchange::spareBuffer()
{
    const std::lock_guard lock(pMutex[m_slot]);
    cv::Mat buffer;
    if (const auto spare = std::find_if_not(m_buffers.begin(), m_buffers.end(), isShared); spare != m_buffers.end()) {
        buffer = *spare;
        m_buffers.erase(spare);
    } else {
        buffer.create(m_size, m_type);
        // The oldest is being kept, as a template perhaps, and becomes its keeper's alone.
        if (m_buffers.size() == bufferLimit)
            m_buffers.pop_front();
    }
    return m_buffers.emplace_back(buffer);
}
