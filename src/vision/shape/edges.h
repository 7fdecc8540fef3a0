#pragma once

// The points that stand for a template at one level of its pyramid: well spread, on edges of every direction.

#include <opencv2/core/mat.hpp>

#include <vector>

namespace vision {

// Three greys on a line across an edge, from its dark to its light side.
struct CrossSection {
    static constexpr float reach = 1.5F; // of the outer two from the middle one, in pixels

    float grey; // the middle one
    float rise;
    float bend; // 0 in the middle of the edge, and growing towards its light side

    // Says where in the edge the middle grey was taken, whatever the light.
    float phase() const { return bend / rise; }
};

// The grey between pixels. The point must lie before the last row and the last column.
inline float greyAt(const cv::Mat& picture, cv::Point2f point)
{
    const int x = static_cast<int>(point.x), y = static_cast<int>(point.y);
    const float across = point.x - x, down = point.y - y;
    const uchar* upper = picture.ptr(y) + x;
    const uchar* lower = upper + picture.step[0];
    const float above = upper[0] + across * (upper[1] - upper[0]);
    const float below = lower[0] + across * (lower[1] - lower[0]);
    return above + down * (below - above);
}

inline CrossSection crossSection(const cv::Mat& picture, cv::Point2f point, cv::Point2f normal)
{
    const float dark = greyAt(picture, point - normal * CrossSection::reach);
    const float light = greyAt(picture, point + normal * CrossSection::reach);
    const float middle = greyAt(picture, point);
    return {middle, light - dark, 2 * middle - dark - light};
}

// How much the bend grows per pixel across the edge. The point must lie half a pixel further inside than for a cross
// section.
inline float sharpnessAt(const cv::Mat& picture, cv::Point2f point, cv::Point2f normal)
{
    return crossSection(picture, point + normal / 2, normal).bend -
           crossSection(picture, point - normal / 2, normal).bend;
}

// Lengths are in pixels of the level.
struct EdgePoint {
    cv::Point2f offset; // from the model's centre
    cv::Point2f normal; // towards the light side
    float grey;
    float rise;
    float phase;
    float sharpness; // how much the bend grows per pixel
    float variance;  // of the displacement that the phase measures
};

constexpr int orientations = 4; // of edges, told apart by the direction of their normals

inline int orientationOf(float down, float across)
{
    return cvRound(cv::fastAtan2(down, across) / 45) % orientations;
}

struct EdgeLevel {
    int level = 0;
    float noise = 0;               // in grey levels
    std::vector<EdgePoint> points; // the first ones alone are well spread too
};

// `picture` and `counted` are that level of the template and of its mask; `centre` and `noise` belong to level 0.
EdgeLevel pickEdges(const cv::Mat& picture, const cv::Mat& counted, int level, cv::Point2d centre, float noise);

} // namespace vision
