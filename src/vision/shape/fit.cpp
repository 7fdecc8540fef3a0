#include "vision/shape/fit.h"

#include "vision/shape/pyramid.h"

#include <opencv2/core.hpp>

#include <algorithm>

namespace vision {
namespace {

constexpr int mostRounds = 5;
constexpr double settled = 0.03; // pixels of the level

// What the picture shows where one point of the model is expected.
struct Sighting {
    bool hidden = true;
    float agreement = 0;    // -1..1
    float displacement = 0; // of the edge, along its normal
    float weight = 0;       // of the displacement
};

struct View {
    CrossSection section;
    float rise;   // across the edge and along it
    float cosine; // between the edge's normal there and the one expected
    bool otherTone;
};

View viewOf(const cv::Mat& picture, const EdgePoint& point, cv::Point2f at, cv::Point2f normal)
{
    const CrossSection section = crossSection(picture, at, normal);
    const cv::Point2f along = cv::Point2f(-normal.y, normal.x) * CrossSection::reach;
    const float sideways = greyAt(picture, at + along) - greyAt(picture, at - along);

    // An edge far fainter than the taught one is noise on whatever covers it.
    const float rise = std::sqrt(section.rise * section.rise + sideways * sideways);
    const float cosine = section.rise / std::max(rise, 0.25F * point.rise);
    const bool otherTone = section.grey < 0.6F * point.grey || 0.6F * section.grey > point.grey;
    return {section, rise, cosine, otherTone};
}

bool isLikeTaught(const View& view)
{
    return view.cosine >= 0.7F;
}

// `softness` is the share of the taught sharpness, for the same rise, that the picture's edges keep.
Sighting look(const cv::Mat& picture, const EdgePoint& point, cv::Point2f at, cv::Point2f normal, float softness)
{
    const View view = viewOf(picture, point, at, normal);
    if (!isLikeTaught(view))
        return {view.otherTone, view.otherTone ? 0 : view.cosine * view.cosine * view.cosine};

    // The further an edge lies from its place, and the less it looks as taught, the likelier it is another one.
    const float phase = view.section.phase() / softness;
    const float displacement = std::clamp((point.phase - phase) * point.rise / point.sharpness, -1.5F, 1.5F);
    const float trust = view.otherTone || view.rise > 2 * point.rise ? 0.1F : 1;
    return {false, view.cosine * view.cosine * view.cosine, displacement,
            trust / (point.variance + 0.2F * displacement * displacement)};
}

// Blurring flattens an edge's bend more than its rise. In a frame softer than the template a phase then shows only a
// part of the displacement, and the edges pull the pose only a part of the way: it stays up to a pixel or two where the
// coarser levels have left it, whose edges blurring hardly changes. The points that look as taught tell how much
// softer the frame is where the pose lies. Each counts by its taught sharpness: the faint ones were taught as the
// sharpest of their cell, and noise has made them seem sharper than they are.
float softnessAt(const Pose& pose, const cv::Mat& picture, const EdgeLevel& edges)
{
    constexpr size_t mostSamples = 96, leastSamples = 8; // enough to be steady, and cheap
    constexpr float softest = 0.3F;                      // a phase fainter still is mostly noise
    constexpr float margin = CrossSection::reach + 0.6F; // for the cross sections half a pixel to either side
    const cv::Rect2f inside(margin, margin, picture.cols - 1 - 2 * margin, picture.rows - 1 - 2 * margin);
    const cv::Point2f centre = toLevel(pose.centre, edges.level);
    const Rotation turned(pose.angle);

    double seen = 0, taught = 0;
    size_t samples = 0;
    const size_t stride = std::max(edges.points.size() / mostSamples, size_t{1});
    for (size_t i = 0; i < edges.points.size(); i += stride) {
        const EdgePoint& point = edges.points[i];
        const cv::Point2f normal = turned(point.normal), at = centre + turned(point.offset);
        if (!inside.contains(at))
            continue;
        const View view = viewOf(picture, point, at, normal);
        if (isLikeTaught(view) && !view.otherTone) {
            seen += sharpnessAt(picture, at, normal) * point.rise / view.section.rise;
            taught += point.sharpness;
            ++samples;
        }
    }
    if (samples < leastSamples)
        return 1;
    return std::clamp(static_cast<float>(seen / taught), softest, 1.F);
}

struct Survey {
    Pull pull;
    double agreement = 0;
    int hidden = 0; // under something of another tone; the points outside the picture are not among them
};

Survey survey(const Pose& pose, const cv::Mat& picture, const EdgeLevel& edges, float softness)
{
    constexpr float margin = CrossSection::reach + 0.01F;
    const cv::Rect2f inside(margin, margin, picture.cols - 1 - 2 * margin, picture.rows - 1 - 2 * margin);
    const cv::Point2f centre = toLevel(pose.centre, edges.level);
    const Rotation turned(pose.angle);

    Survey result;
    for (const EdgePoint& point : edges.points) {
        const cv::Point2f offset = turned(point.offset), normal = turned(point.normal), at = centre + offset;
        // Nothing at all is known of a point outside the picture, so it is not excused as a covered one is.
        const Sighting sighting = inside.contains(at) ? look(picture, point, at, normal, softness) : Sighting{false};
        result.agreement += sighting.agreement;
        result.hidden += sighting.hidden;
        if (sighting.weight > 0)
            result.pull.add(edges.level, offset, normal, sighting.displacement, sighting.weight);
    }
    return result;
}

// The step in x, y and angle; the angle may change only within `play`.
cv::Vec3d solveStep(const cv::Matx33d& certainty, const cv::Vec3d& force, cv::Vec2d play)
{
    const double turn = std::clamp(certainty.solve(force, cv::DECOMP_LU)[2], play[0], play[1]);
    const cv::Vec2d rest(force[0] - certainty(0, 2) * turn, force[1] - certainty(1, 2) * turn);
    const cv::Vec2d shift = certainty.get_minor<2, 2>(0, 0).solve(rest, cv::DECOMP_LU);
    return {shift[0], shift[1], turn};
}

} // namespace

void Fit::settle(int level, const std::function<Pull()>& measure)
{
    // The coarser levels keep their say: in a blurred picture they know more than the fine ones. And what no edge
    // decides, such as the angle of a round pin, stays as it is.
    const double scale = 1 << level;
    const cv::Matx33d inertia = cv::Matx33d::diag({1 / (scale * scale), 1 / (scale * scale), 400});
    const cv::Matx33d prior = 0.5 * m_certainty + inertia;
    const double limit = m_angleRange < CV_PI ? m_angleRange : CV_2PI;

    cv::Vec3d moved;
    Pull pull;
    for (int round = 0; round < mostRounds; ++round) {
        pull = measure();
        const cv::Vec3d step = solveStep(pull.certainty + prior, pull.force - prior * moved,
                                         {-limit - m_pose.angle, limit - m_pose.angle});
        moved += step;
        m_pose.centre += cv::Point2d(step[0], step[1]);
        m_pose.angle += step[2];
        if (std::hypot(step[0], step[1]) / scale + std::abs(step[2]) * pull.radius < settled)
            break;
    }
    m_certainty = pull.certainty + prior;
}

void Fit::refine(const cv::Mat& picture, const EdgeLevel& edges, Sharpness sharpness)
{
    const float softness = sharpness == Sharpness::AsTaught ? 1 : softnessAt(m_pose, picture, edges);
    Survey last;
    settle(edges.level, [&] {
        last = survey(m_pose, picture, edges, softness);
        return last.pull;
    });
    m_agreement += last.agreement;
    m_hidden += last.hidden;
    m_points += edges.points.size();
}

void Fit::polish(const cv::Mat& picture, const Surface& surface)
{
    // The prior holds on to half of what the edges have said, and in a blurred frame that may leave a turned model's
    // angle a few tenths of a degree off. Settling again, from where the first settling has come to, lets the surface
    // have its say.
    std::optional<Surface::Light> light;
    for (int pass = 0; pass < 2; ++pass)
        settle(surface.level(), [&] { return surface.pullOn(m_pose, picture, light); });
}

bool Fit::isSureTo(double pixels) const
{
    constexpr double lever = 300; // a pixel of shift is as bad as a turn that moves a point so far out by a pixel
    const cv::Matx33d covariance = m_certainty.inv();
    const double turning = m_angleRange > 0 ? lever * lever * covariance(2, 2) : 0;
    return covariance(0, 0) + covariance(1, 1) + turning < pixels * pixels;
}

// Edges crowd where a template is busy, and a part over a busy corner may hide most of the points where it covers only
// a fifth of the model. What the points that are seen show then stands for the whole, as far as the surface, covered
// parts aside, agrees: on a model that is not there, or not there alone, it does not.
double Fit::score() const
{
    if (m_agreement <= 0)
        return 0;
    return m_sureness * std::max(m_agreement / m_points, credibility() * m_likeness * m_likeness);
}

double Fit::credibility() const
{
    const double excused = 0.9 * std::min(m_hidden, m_points / 2);
    return m_agreement > 0 ? m_agreement / (m_points - excused) : 0;
}

} // namespace vision
