#pragma once

// A pose that is made more exact from level to level, by pulling the model's points onto the picture's edges.

#include "vision/shape/edges.h"
#include "vision/shape/pose.h"

namespace vision {

class Fit {
public:
    explicit Fit(const Pose& start) : m_pose(start) {}

    // `picture` is the level that `edges` belong to; the pose must be right to about one of its pixels.
    // The angle stays within `angleRange` radians either way.
    void refine(const cv::Mat& picture, const EdgeLevel& edges, double angleRange);

    const Pose& pose() const { return m_pose; }

    // The share of the model's points, on all levels so far, that met an edge of their direction.
    double score() const;

    // Like the score, but it hardly minds if some of the points are covered or outside the picture.
    double credibility() const;

private:
    Pose m_pose;
    cv::Matx33d m_certainty; // the inverse covariance of x, y and angle
    double m_agreement = 0;
    double m_hidden = 0;
    double m_points = 0;
};

} // namespace vision
