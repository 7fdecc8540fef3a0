#pragma once

// Where a model lies in a picture, and how much one place is to be preferred to another.

#include <opencv2/core/types.hpp>

#include <cmath>

namespace vision {

struct Pose {
    cv::Point2d centre; // in pixels of the full picture
    double angle = 0;   // radians, clockwise on the screen
};

class Rotation {
public:
    explicit Rotation(double angle) : m_cos(std::cos(angle)), m_sin(std::sin(angle)) {}

    cv::Point2f operator()(cv::Point2f v) const { return {m_cos * v.x - m_sin * v.y, m_sin * v.x + m_cos * v.y}; }

private:
    float m_cos;
    float m_sin;
};

// The same direction within ±π.
inline double wrapped(double angle)
{
    return std::remainder(angle, CV_2PI);
}

// Moulds repeat themselves, and the cavity next door looks better than the right one with a part stuck in it. But a
// mould never moves far, so a place far from the taught one has to be clearly better to win.
struct Expectation {
    cv::Point2d homes[2]; // the taught centre is at one of these

    static constexpr double farAway = 110; // pixels at which half of the mark-down applies

    // A factor on the score: 1 for any everyday shift, and down to 0.7 far away.
    double plausibility(const Pose& pose) const
    {
        const cv::Point2d first = pose.centre - homes[0], second = pose.centre - homes[1];
        const double squared = std::min(first.dot(first), second.dot(second)) / (farAway * farAway);
        const double remoteness = squared * squared / (1 + squared * squared);
        return 1 - 0.3 * remoteness - 0.01 * std::abs(wrapped(pose.angle)) / CV_PI;
    }

    // Beyond the everyday shifts.
    bool isRemote(const Pose& pose) const
    {
        return std::min(cv::norm(pose.centre - homes[0]), cv::norm(pose.centre - homes[1])) > farAway;
    }

    // Holds every place that is not remote.
    cv::Rect2d nearby() const { return within(farAway); }

    // Holds every place that is more plausible than the farthest.
    cv::Rect2d plausible() const { return within(1.5 * farAway); }

    cv::Rect2d within(double distance) const
    {
        const cv::Point2d reach(distance, distance);
        return cv::Rect2d(homes[0] - reach, homes[0] + reach) | cv::Rect2d(homes[1] - reach, homes[1] + reach);
    }

    // Holds a model of this radius at every place that is more plausible than the farthest.
    cv::Rect surroundings(double radius) const
    {
        const int reach = cvCeil(radius + 1.5 * farAway);
        const cv::Point corner(reach, reach);
        const auto around = [&](cv::Point home) { return cv::Rect(home - corner, home + corner); };
        return around(homes[0]) | around(homes[1]);
    }

    Expectation movedBy(cv::Point2d shift) const { return {{homes[0] + shift, homes[1] + shift}}; }
};

} // namespace vision
