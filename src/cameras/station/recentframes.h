// A ring of the last three NG frames of one detection.
#pragma once

#include "inspection/alignedframe.h"

#include <algorithm>
#include <array>

class RecentFrames {
public:
    static constexpr int capacity = 3;

    void add(const AlignedFrame& frame) { m_frames[m_added++ % capacity] = frame; }

    int count() const { return static_cast<int>(std::min<std::size_t>(m_added, capacity)); }
    // By its place in the ring; empty beyond the count.
    cv::Mat at(int index) const { return index < count() ? m_frames[index].image() : cv::Mat(); }

private:
    std::array<AlignedFrame, capacity> m_frames;
    std::size_t m_added = 0;
};
