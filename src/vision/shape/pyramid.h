#pragma once

// A picture at ever smaller scales. Level n has pixels 2^n times as large as the picture's own.

#include <opencv2/core/mat.hpp>

#include <array>
#include <cmath>

namespace vision {

class Pyramid {
public:
    static constexpr int coarsestLevel = 8;

    explicit Pyramid(const cv::Mat& picture) { m_levels[0] = picture; }

    // Made when first asked for. Empty if the picture is too small for it.
    const cv::Mat& level(int level);

private:
    std::array<cv::Mat, coarsestLevel + 1> m_levels;
};

inline cv::Point2d toLevel(cv::Point2d inPicture, int level)
{
    const cv::Point2d half(0.5, 0.5);
    return (inPicture + half) / (1 << level) - half;
}

inline cv::Point2d fromLevel(cv::Point2d inLevel, int level)
{
    const cv::Point2d half(0.5, 0.5);
    return (inLevel + half) * (1 << level) - half;
}

// What is left of the picture's noise, in grey levels.
inline float noiseAt(int level, float noise)
{
    constexpr float rounding = 0.3F;
    return std::hypot(noise / (1 << level), rounding);
}

} // namespace vision
