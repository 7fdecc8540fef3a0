/*
 * Takes SIFT features of the template once and of each frame anew, pairs them, and fits a
 * homography that maps frame points to template points. Features are found on scaled images, while
 * the homography and the warp are for full size. setTemplate() has to come first: without template
 * keypoints transImageHomo() returns false.
 */
#include "inspection/engine/imghomotrans.h"

#include "inspection/pixels/frames.h"

#include <opencv2/calib3d.hpp>
#include <opencv2/features2d.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>

namespace {

constexpr double workingPixels = 500000; // Larger images are scaled down for SIFT.
constexpr int frameIndex = 0;
constexpr int templateIndex = 1;
// A homography has eight degrees of freedom and each pair fixes two of them.
constexpr size_t leastPairs = 4;

} // namespace

bool ImgHomoTrans::setTemplate(const cv::Mat& image, const cv::Mat& mask, int leastKeypoints)
{
    if (image.empty() || (!mask.empty() && (mask.type() != CV_8UC1 || mask.size() != image.size())))
        return false;
    // Set before the mask and the features, which are scaled with it, and used for the frames as
    // well. An image of 2000 x 1000 gives sqrt(0.25) = 0.5.
    m_scale = static_cast<float>(std::min(1.0, std::sqrt(workingPixels / image.total())));
    m_mask = mask.empty() ? cv::Mat() : scaled(mask);
    findFeature(image, m_template, templateIndex);
    return static_cast<int>(m_template.keypoints.size()) >= leastKeypoints;
}

bool ImgHomoTrans::transImageHomo(const cv::Mat& image, cv::Mat& output, float matchConfidence) const
{
    const cv::Mat homography = homographyOf(image, matchConfidence);
    if (homography.empty())
        return false;
    makeWritable(output, image.size(), image.type());
    cv::warpPerspective(image, output, homography, image.size(), cv::INTER_LINEAR, cv::BORDER_CONSTANT);
    return true;
}

void ImgHomoTrans::findFeature(const cv::Mat& image, cv::detail::ImageFeatures& features, int index) const
{
    if (image.empty())
        return;
    cv::Mat grey = image;
    if (image.channels() == 3)
        cv::cvtColor(image, grey, cv::COLOR_BGR2GRAY);
    const cv::Mat small = scaled(grey);
    // A frame whose scaled size differs from the template's is searched whole, as the mask would
    // not fit it.
    const cv::Mat mask = m_mask.size() == small.size() ? m_mask : cv::Mat();

    features = {};
    cv::detail::computeImageFeatures(cv::SIFT::create(0, 3, 0.04, 10, 1.6), small, features, mask);
    features.img_idx = index;
}

cv::Mat ImgHomoTrans::scaled(const cv::Mat& image) const
{
    cv::Mat small;
    cv::resize(image, small, {}, m_scale, m_scale, cv::INTER_LINEAR_EXACT);
    return small;
}

cv::Mat ImgHomoTrans::homographyOf(const cv::Mat& image, float matchConfidence) const
{
    if (m_template.keypoints.size() < leastPairs)
        return {};
    cv::detail::ImageFeatures frame;
    findFeature(image, frame, frameIndex);
    if (frame.keypoints.size() < leastPairs)
        return {};

    cv::detail::MatchesInfo pairs;
    cv::detail::BestOf2NearestMatcher(false, matchConfidence, 6, 6)(frame, m_template, pairs);
    if (pairs.matches.size() < leastPairs)
        return {};

    std::vector<cv::Point2f> inFrame;
    std::vector<cv::Point2f> inTemplate;
    for (const cv::DMatch& match : pairs.matches) {
        // Back to full-size pixels: at a scale of 0.5, a keypoint at (100, 40) becomes (200, 80).
        inFrame.push_back(frame.keypoints[match.queryIdx].pt / m_scale);
        inTemplate.push_back(m_template.keypoints[match.trainIdx].pt / m_scale);
    }
    // Pairs more than 3 full-size pixels off are treated as outliers. The result is empty if no
    // model is found.
    return cv::findHomography(inFrame, inTemplate, cv::RANSAC, 3.0, cv::noArray(), 2000, 0.995);
}
