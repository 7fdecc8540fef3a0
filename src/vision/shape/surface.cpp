#include "vision/shape/surface.h"

#include "vision/shape/edges.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>

namespace vision {
namespace {

constexpr size_t mostPixels = 16'000;

// What is left of the valid pixels without their shading, which changes with the light.
cv::Mat_<float> detailOf(const cv::Mat_<float>& picture, const cv::Mat& valid)
{
    const cv::Size reach(13, 13);
    cv::Mat_<float> sums(picture.size(), 0.F), counts;
    picture.copyTo(sums, valid);
    cv::blur(sums, sums, reach);
    cv::boxFilter(valid, counts, CV_32F, reach);
    return picture - sums.mul(255 / cv::max(counts, 1));
}

} // namespace

Surface::Surface(Pyramid& pictures, Pyramid& masks, cv::Point2d centre, float noise)
{
    while (m_level < Pyramid::coarsestLevel && pictures.level(m_level).total() > mostPixels)
        ++m_level;
    m_noise = noiseAt(m_level, noise);
    m_centre = toLevel(centre, m_level);
    pictures.level(m_level).convertTo(m_greys, CV_32F);
    m_counted = masks.level(m_level) > 250;

    cv::Mat detail;
    cv::GaussianBlur(detailOf(m_greys, m_counted), detail, {3, 3}, 0);
    cv::Sobel(detail, m_across, CV_32F, 1, 0, 3, 1.0 / 8);
    cv::Sobel(detail, m_down, CV_32F, 0, 1, 3, 1.0 / 8);
}

cv::Mat_<float> Surface::sample(const Pose& pose, const cv::Mat& picture) const
{
    const cv::Rect2f inside(0, 0, picture.cols - 1, picture.rows - 1);
    const cv::Point2f centre = toLevel(pose.centre, m_level);
    const Rotation turned(pose.angle);
    cv::Mat_<float> seen(m_greys.size());
    for (int y = 0; y < seen.rows; ++y) {
        for (int x = 0; x < seen.cols; ++x) {
            const cv::Point2f at = centre + turned(cv::Point2f(x, y) - m_centre);
            seen(y, x) = inside.contains(at) ? greyAt(picture, at) : -255;
        }
    }
    return seen;
}

// The median over some of the pixels, since a part of them may be covered.
float Surface::gainOf(const cv::Mat_<float>& seen) const
{
    std::vector<float> gains{1};
    for (int y = 0; y < seen.rows; y += 4)
        for (int x = 0; x < seen.cols; x += 4)
            if (m_counted(y, x) && seen(y, x) >= 0)
                gains.push_back((seen(y, x) + 1) / (m_greys(y, x) + 1));
    const auto median = gains.begin() + gains.size() / 2;
    std::nth_element(gains.begin(), median, gains.end());
    return *median;
}

Pull Surface::pullOn(const Pose& pose, const cv::Mat& picture) const
{
    const cv::Mat_<float> seen = sample(pose, picture);
    const cv::Mat_<float> difference = m_greys - seen / gainOf(seen);

    constexpr float burntOut = 250;
    const cv::Mat likeTaught = cv::abs(difference) < 0.12 * m_greys + 6;
    cv::Mat_<uchar> valid;
    cv::erode(m_counted & likeTaught & (cv::max(seen, m_greys) < burntOut), valid, cv::Mat::ones(5, 5, CV_8U));
    const cv::Mat_<float> residual = detailOf(difference, valid);

    const Rotation turned(pose.angle);
    Pull pull;
    for (int y = 0; y < valid.rows; ++y) {
        for (int x = 0; x < valid.cols; ++x) {
            if (!valid(y, x))
                continue;
            const cv::Point2f slope(m_across(y, x), m_down(y, x));
            const float variance = 2 * m_noise * m_noise + 0.02F * slope.dot(slope);
            const float value = residual(y, x);
            pull.add(m_level, turned(cv::Point2f(x, y) - m_centre), turned(slope), value,
                     1 / (variance + 0.1F * value * value));
        }
    }
    return pull;
}

} // namespace vision
