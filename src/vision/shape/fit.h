#pragma once

// A pose that is made more exact from level to level, by pulling the model's points onto the picture's edges.

#include "vision/shape/edges.h"
#include "vision/shape/pose.h"
#include "vision/shape/pyramid.h"
#include "vision/shape/surface.h"

#include <functional>

namespace vision {

// How sharp the edges of the picture that a fit is refined in are, against the template's.
enum class Sharpness {
    Measured, // a frame, which may be out of focus
    AsTaught, // the template itself
};

class Fit {
public:
    // The angle stays within `angleRange` radians either way.
    Fit(const Pose& start, double angleRange) : m_pose(start), m_angleRange(angleRange) {}

    // `picture` is the level that the edges or the surface belong to; the pose must be right to about one of its
    // pixels.
    void refine(const cv::Mat& picture, const EdgeLevel& edges, Sharpness sharpness = Sharpness::Measured);
    void polish(const cv::Mat& picture, const Surface& surface);

    const Pose& pose() const { return m_pose; }
    void moveBy(cv::Point2d shift) { m_pose.centre += shift; }

    // Whether what was measured so far fixes the place to so many pixels, and the angle accordingly.
    bool isSureTo(double pixels) const;

    // The share of the model's points, on all levels so far, that met an edge of their direction, less the doubt. Once
    // the surface has been weighed, a part over some of the points costs no more than the surface says it hides.
    double score() const;
    // Takes that share (0..1) off the score: another place fits about as well.
    void doubt(double share) { m_sureness = 1 - share; }
    // `judgement` is the surface's at the pose, and `levels` are the model's edges, whose pictures are in `pyramid`.
    void weighSurface(const Surface::Judgement& judgement, Pyramid& pyramid, const std::vector<EdgeLevel>& levels);

    // Like the score, but it hardly minds if some of the points are covered. Points outside the picture are not
    // excused: a place that rests on what nobody saw is no better than what it shows.
    double credibility() const;

private:
    void settle(int level, const std::function<Pull()>& measure);
    // The least certainty of the place in any direction.
    double placeCertainty(const cv::Matx33d& certainty) const;

    Pose m_pose;
    double m_angleRange;
    cv::Matx33d m_certainty; // the inverse covariance of x, y and angle
    double m_agreement = 0;
    double m_hidden = 0;
    double m_points = 0;
    unsigned m_refined = 0; // the levels that the fit was refined on, a bit each
    double m_sureness = 1;
    // Once the surface has been weighed: its likeness, and what the points of the levels that the fit was refined on
    // show at the pose where it was weighed.
    double m_likeness = 0;
    struct {
        double agreement = 0;
        double hidden = 0;
        double points = 0;
    } m_seen;
};

} // namespace vision
