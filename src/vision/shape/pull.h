#pragma once

// What a picture says about a pose, as the normal equations of a least-squares step in x, y and angle.

#include <opencv2/core/hal/intrin.hpp>
#include <opencv2/core/types.hpp>

namespace vision {

struct Pull {
    cv::Matx33d certainty; // the inverse covariance
    cv::Vec3d force;
    float radius = 0; // about that of the outermost measurement, in pixels of the level

    // One measurement on that level: at `offset` from the centre, the picture's displacement times `slope` (a dot
    // product) is `value`.
    void add(int level, cv::Point2f offset, cv::Point2f slope, float value, float weight)
    {
        const float pixel = 1.F / (1 << level);
        const cv::Vec3d lever(slope.x * pixel, slope.y * pixel, offset.x * slope.y - offset.y * slope.x);
        // Term by term, weight * lever * lever' and weight * value * lever, two at a time: a few hundred are added in
        // every round.
        const cv::v_float64x2 slopes = cv::v_load(lever.val);
        const auto addTo = [&](double* sums, double factor) {
            cv::v_store(sums, cv::v_load(sums) + cv::v_setall_f64(factor) * slopes);
            sums[2] += factor * lever[2];
        };
        for (int i = 0; i < 3; ++i)
            addTo(&certainty(i, 0), lever[i] * weight);
        addTo(force.val, weight * value);
        radius = std::max(radius, std::abs(offset.x) + std::abs(offset.y));
    }

    // What add() makes of measurements taken in a frame that is turned by `angle` against the picture's, from the sums
    // over them of weight * lever * lever' and weight * value * lever, each lever being (slope, offset x slope) in that
    // frame. The turn leaves the cross product as it is.
    void addTurned(int level, double angle, const cv::Matx33d& sums, const cv::Vec3d& forces, float turnedRadius)
    {
        const double pixel = 1.0 / (1 << level), cos = pixel * std::cos(angle), sin = pixel * std::sin(angle);
        const cv::Matx33d toPicture(cos, -sin, 0, sin, cos, 0, 0, 0, 1);
        certainty += toPicture * sums * toPicture.t();
        force += toPicture * forces;
        radius = std::max(radius, turnedRadius);
    }
};

} // namespace vision
