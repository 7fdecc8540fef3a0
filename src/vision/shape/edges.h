#pragma once

// The points that stand for a template at one level of its pyramid: well spread, on edges of every direction.

#include <opencv2/core/hal/intrin.hpp>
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

// Four at a time, in the same steps as one at a time: the fine levels of a search take thousands of cross sections.
using Fours = cv::v_float32x4;

inline Fours greysAt(const cv::Mat& picture, const Fours& x, const Fours& y)
{
    constexpr int lanes = Fours::nlanes;
    const cv::v_int32x4 column = cv::v_trunc(x), row = cv::v_trunc(y);
    const Fours across = x - cv::v_cvt_f32(column), down = y - cv::v_cvt_f32(row);
    int firsts[lanes], uppers[lanes], lowers[lanes]; // each a pixel and the one to its right
    cv::v_store(firsts, row * cv::v_setall_s32(static_cast<int>(picture.step[0])) + column);
    for (int i = 0; i < lanes; ++i) {
        const uchar* upper = picture.data + firsts[i];
        const uchar* lower = upper + picture.step[0];
        uppers[i] = upper[0] | upper[1] << 8;
        lowers[i] = lower[0] | lower[1] << 8;
    }
    const auto along = [&](const int* pairs) {
        const cv::v_int32x4 pair = cv::v_load(pairs), first = pair & cv::v_setall_s32(255), second = pair >> 8;
        return cv::v_cvt_f32(first) + across * cv::v_cvt_f32(second - first);
    };
    const Fours above = along(uppers), below = along(lowers);
    return above + down * (below - above);
}

struct FourCrossSections {
    Fours grey;
    Fours rise;
    Fours bend;
};

inline FourCrossSections crossSections(const cv::Mat& picture, const Fours& x, const Fours& y, const Fours& normalX,
                                       const Fours& normalY)
{
    const Fours reach = cv::v_setall_f32(CrossSection::reach);
    const Fours dark = greysAt(picture, x - normalX * reach, y - normalY * reach);
    const Fours light = greysAt(picture, x + normalX * reach, y + normalY * reach);
    const Fours middle = greysAt(picture, x, y);
    return {middle, light - dark, cv::v_setall_f32(2) * middle - dark - light};
}

inline Fours sharpnessesAt(const cv::Mat& picture, const Fours& x, const Fours& y, const Fours& normalX,
                           const Fours& normalY)
{
    const Fours halfX = normalX / cv::v_setall_f32(2), halfY = normalY / cv::v_setall_f32(2);
    return crossSections(picture, x + halfX, y + halfY, normalX, normalY).bend -
           crossSections(picture, x - halfX, y - halfY, normalX, normalY).bend;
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
    bool crowded;    // another edge lies close across it
};

constexpr int orientations = 4; // of edges, told apart by the direction of their normals

inline int orientationOf(float down, float across)
{
    return cvRound(cv::fastAtan2(down, across) / 45) % orientations;
}

// Four points, a field to a register, each lane going through the same steps as one point alone. The lanes after the
// last point hold zeros.
struct FourPoints {
    Fours offsetX, offsetY; // from the model's centre
    Fours normalX, normalY;
    Fours grey, rise, phase, sharpness, variance;
    int count;     // of the lanes that hold a point
    Fours held;    // all ones in those lanes
    Fours crowded; // all ones in the lanes of crowded points
};

// Every `stride`th point, in their order.
std::vector<FourPoints> inFours(const std::vector<EdgePoint>& points, size_t stride = 1);

struct EdgeLevel {
    int level = 0;
    float noise = 0;               // in grey levels
    std::vector<EdgePoint> points; // the first ones alone are well spread too
    std::vector<FourPoints> fours; // all of them, four at a time
};

// `picture` and `counted` are that level of the template and of its mask; `centre` and `noise` belong to level 0.
EdgeLevel pickEdges(const cv::Mat& picture, const cv::Mat& counted, int level, cv::Point2d centre, float noise);

} // namespace vision
