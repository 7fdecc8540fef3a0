#pragma once

// The whole surface of a template at one level of its pyramid. Where edges are faint or blurred, a few hundred points
// are too noisy for an exact place, but all pixels together are not.

#include "vision/shape/pose.h"
#include "vision/shape/pull.h"
#include "vision/shape/pyramid.h"

#include <optional>
#include <vector>

namespace vision {

class Surface {
public:
    // The pyramids are those of the template and of its mask; `centre` and `noise` belong to level 0. The surface is
    // taken at the finest level, from level 1 on, where it has no more than `mostPixels`.
    Surface(Pyramid& pictures, Pyramid& masks, cv::Point2d centre, float noise, size_t mostPixels = 16'000);

    // A gain or an offset on the taught greys.
    struct Light {
        float gain = 1;
        float offset = 0;
    };

    int level() const { return m_level; }

    // `picture` is that level of the frame. The light is found at the first pose that is pulled on and kept: it is the
    // frame's, and hardly changes while the pose moves by a fraction of a pixel.
    Pull pullOn(const Pose& pose, const cv::Mat& picture, std::optional<Light>& light) const;

    // What the frame shows of the template at a pose.
    struct Judgement {
        // How unlike the template the frame is, from 0 (within the noise) to 1. What is covered hardly counts, by
        // whatever covers it: a dark part, a light one or one with a pattern of its own.
        double misfit = 1;
        cv::Mat_<uchar> covered; // the template's pixels that something covers, none where it covers too much
        cv::Point2f centre;
        int level = 1;

        // Whether something covers the template at `offset` from its centre, in pixels of `pointLevel`.
        bool covers(cv::Point2f offset, int pointLevel) const;
    };
    Judgement judged(const Pose& pose, const cv::Mat& picture) const;
    double misfitAt(const Pose& pose, const cv::Mat& picture) const { return judged(pose, picture).misfit; }

    // The places within `centres` (pixels of the full picture), and not too many around `known`, where the frame is
    // more like the template than at `known`, turned as that is: the likest first. They are compared on whole pixels of
    // this level by the slopes of the greys, in the gain found at `known`, and a pixel that differs by far more than
    // the noise costs no more than one that barely does.
    std::vector<Pose> likerPlaces(const cv::Mat& picture, const Pose& known, const cv::Rect2d& centres) const;

private:
    struct Comparison {
        cv::Mat_<uchar> alike;    // the frame's grey is about the taught one, and inside the frame
        cv::Mat_<uchar> valid;    // well inside what is alike, and not burnt out
        cv::Mat_<float> residual; // what differs at the valid pixels, shading aside
    };

    Comparison compare(const cv::Mat_<float>& seen, const Light& light) const;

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
    cv::Mat_<float> m_variance; // of what differs at each pixel, if the pose is right
};

} // namespace vision
