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

    // How unlike the template the frame is there, from 0 (within the noise) to 1. What is covered hardly counts.
    double misfitAt(const Pose& pose, const cv::Mat& picture) const;

private:
    struct Light {
        float gain = 1;
        float offset = 0;
    };

    struct Comparison {
        cv::Mat_<uchar> alike;    // the frame's grey is about the taught one
        cv::Mat_<uchar> darker;   // it is clearly darker, or outside the frame
        cv::Mat_<uchar> valid;    // well inside what is alike, and not burnt out
        cv::Mat_<float> residual; // what differs at the valid pixels, shading aside
    };

    Comparison compare(const Pose& pose, const cv::Mat& picture) const;
    float varianceAt(int x, int y) const;

    // The frame's greys at the template's pixels, negative outside the frame.
    cv::Mat_<float> sample(const Pose& pose, const cv::Mat& picture) const;
    Light lightOf(const cv::Mat_<float>& seen) const;

    int m_level = 1;
    float m_noise;
    cv::Point2f m_centre;
    cv::Mat_<float> m_greys;
    cv::Mat_<uchar> m_counted;
    cv::Mat_<float> m_across; // the slopes of the detail
    cv::Mat_<float> m_down;
};

} // namespace vision
