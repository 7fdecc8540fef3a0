// Angle correction: finds the homography between a frame and the template from their SIFT features, and warps the
// frame with it.
#pragma once

#include <opencv2/core/mat.hpp>
#include <opencv2/stitching/detail/matchers.hpp>

class ImgHomoTrans {
public:
    // Features count only where the mask, if there is one, is non-zero: in the template, and later in the frames.
    // True if the template has at least that many.
    bool setTemplate(const cv::Mat& image, const cv::Mat& mask, int leastKeypoints);
    // False, with the output untouched, if no homography was found.
    [[nodiscard]] bool transImageHomo(const cv::Mat& image, cv::Mat& output, float matchConfidence) const;
    void findFeature(const cv::Mat& image, cv::detail::ImageFeatures& features, int index) const;

private:
    cv::Mat scaled(const cv::Mat& image) const;
    cv::Mat homographyOf(const cv::Mat& image, float matchConfidence) const;

    cv::Mat m_mask; // Scaled.
    cv::detail::ImageFeatures m_template;
    float m_scale = 1;
};
