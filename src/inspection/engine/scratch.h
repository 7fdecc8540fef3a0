// Memory for one grey picture at a time. It grows to the largest that was asked for, so regions of different sizes
// share it without allocating in every cycle.
#pragma once

#include <opencv2/core/mat.hpp>

#include <vector>

class Scratch {
public:
    // Valid until the next call, and not cleared.
    cv::Mat picture(cv::Size size)
    {
        if (m_bytes.size() < static_cast<size_t>(size.area()))
            m_bytes.resize(size.area());
        return {size, CV_8UC1, m_bytes.data()};
    }

private:
    std::vector<uchar> m_bytes;
};
