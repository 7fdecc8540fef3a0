#pragma once

// The whole surface of a template at one level of its pyramid. Where edges are faint or blurred, a few hundred points
// are too noisy for an exact place, but all pixels together are not.

#include "vision/shape/pose.h"
#include "vision/shape/pull.h"
#include "vision/shape/pyramid.h"

namespace vision {

class Surface {
public:
    // The pyramids are those of the template and of its mask; `centre` and `noise` belong to level 0.
    Surface(Pyramid& pictures, Pyramid& masks, cv::Point2d centre, float noise);

    int level() const { return m_level; }

    // `picture` is that level of the frame.
    Pull pullOn(const Pose& pose, const cv::Mat& picture) const;

private:
    // The frame's greys at the template's pixels, negative outside the frame.
    cv::Mat_<float> sample(const Pose& pose, const cv::Mat& picture) const;
    float gainOf(const cv::Mat_<float>& seen) const;

    int m_level = 1;
    float m_noise;
    cv::Point2f m_centre;
    cv::Mat_<float> m_greys;
    cv::Mat_<uchar> m_counted;
    cv::Mat_<float> m_across; // the slopes of the detail
    cv::Mat_<float> m_down;
};

} // namespace vision
