#include "vision/shape/fit.h"

#include "vision/shape/pyramid.h"

#include <opencv2/core.hpp>

#include <algorithm>
#include <bitset>

namespace vision {
namespace {

constexpr int mostRounds = 5;
constexpr double settled = 0.03; // pixels of the level

constexpr int lanes = Fours::nlanes;

// Where four points lie at a pose, turned as a Rotation turns them. A point that lies outside `inside`, and a lane that
// holds none, is looked at in its corner instead, and counts for nothing.
struct FourPlaces {
    Fours offsetX, offsetY; // turned
    Fours normalX, normalY;
    Fours x, y;
    Fours inside; // all ones where the point lies inside
};

struct FourTurns {
    explicit FourTurns(double angle)
        : cos(cv::v_setall_f32(static_cast<float>(std::cos(angle)))),
          sin(cv::v_setall_f32(static_cast<float>(std::sin(angle))))
    {
    }

    Fours cos, sin;
};

FourPlaces placed(const FourPoints& points, const FourTurns& turn, cv::Point2f centre, const cv::Rect2f& inside)
{
    FourPlaces result;
    result.offsetX = turn.cos * points.offsetX - turn.sin * points.offsetY;
    result.offsetY = turn.sin * points.offsetX + turn.cos * points.offsetY;
    result.normalX = turn.cos * points.normalX - turn.sin * points.normalY;
    result.normalY = turn.sin * points.normalX + turn.cos * points.normalY;
    const Fours x = cv::v_setall_f32(centre.x) + result.offsetX, y = cv::v_setall_f32(centre.y) + result.offsetY;
    const Fours left = cv::v_setall_f32(inside.x), top = cv::v_setall_f32(inside.y);
    result.inside = points.held & (left <= x) & (x < cv::v_setall_f32(inside.x + inside.width)) & (top <= y) &
                    (y < cv::v_setall_f32(inside.y + inside.height));
    result.x = cv::v_select(result.inside, x, left);
    result.y = cv::v_select(result.inside, y, top);
    return result;
}

struct FourViews {
    FourCrossSections section;
    Fours rise;      // across the edge and along it
    Fours cosine;    // between the edge's normal there and the one expected
    Fours otherTone; // all ones where the grey is not the taught one
};

FourViews viewOf(const cv::Mat& picture, const FourPoints& points, const FourPlaces& at)
{
    const FourCrossSections section = crossSections(picture, at.x, at.y, at.normalX, at.normalY);
    // Along the edge, the normal turned by a right angle.
    const Fours reach = cv::v_setall_f32(CrossSection::reach);
    const Fours alongX = at.normalY * reach, alongY = at.normalX * reach;
    const Fours sideways =
        greysAt(picture, at.x - alongX, at.y + alongY) - greysAt(picture, at.x + alongX, at.y - alongY);

    // An edge far fainter than the taught one is noise on whatever covers it.
    const Fours rise = cv::v_sqrt(section.rise * section.rise + sideways * sideways);
    const Fours cosine = section.rise / cv::v_max(rise, cv::v_setall_f32(0.25F) * points.rise);
    const Fours tone = cv::v_setall_f32(0.6F);
    const Fours otherTone = (section.grey < tone * points.grey) | (tone * section.grey > points.grey);
    return {section, rise, cosine, otherTone};
}

Fours isLikeTaught(const FourViews& view)
{
    return view.cosine >= cv::v_setall_f32(0.7F);
}

// What the picture shows where four points of the model are expected.
struct FourSightings {
    Fours hidden = cv::v_setzero_f32();       // all ones where something of another tone covers the point
    Fours agreement = cv::v_setzero_f32();    // -1..1
    Fours displacement = cv::v_setzero_f32(); // of the edge, along its normal
    Fours weight = cv::v_setzero_f32();       // of the displacement
    Fours counted = cv::v_setzero_f32();      // of that weight, in a picture out of focus
};

// `softness` is the share of the taught sharpness, for the same rise, that the picture's edges keep.
FourSightings look(const cv::Mat& picture, const FourPoints& points, const FourPlaces& at, const Fours& softness)
{
    const FourViews view = viewOf(picture, points, at);
    const Fours like = isLikeTaught(view), zero = cv::v_setzero_f32();

    // The further an edge lies from its place, and the less it looks as taught, the likelier it is another one.
    const Fours phase = view.section.bend / view.section.rise / softness;
    const Fours displacement =
        cv::v_min(cv::v_max((points.phase - phase) * points.rise / points.sharpness, cv::v_setall_f32(-1.5F)),
                  cv::v_setall_f32(1.5F));
    const Fours trust = cv::v_select(view.otherTone | (view.rise > cv::v_setall_f32(2) * points.rise),
                                     cv::v_setall_f32(0.1F), cv::v_setall_f32(1));
    const Fours weight = trust / (points.variance + cv::v_setall_f32(0.2F) * displacement * displacement);
    // Out of focus, an edge runs into another one close across it, and its phase tells more of the blur than of its
    // place. In a frame clearly softer than the template, such a point counts for a quarter of its weight.
    constexpr float clearlySofter = 0.8F, crowdedShare = 0.25F;
    const Fours blurred = points.crowded & (softness < cv::v_setall_f32(clearlySofter));

    FourSightings result;
    result.hidden = at.inside & ~like & view.otherTone;
    result.agreement =
        cv::v_select(at.inside & (like | ~view.otherTone), view.cosine * view.cosine * view.cosine, zero);
    result.displacement = displacement;
    result.weight = cv::v_select(at.inside & like, weight, zero);
    result.counted = cv::v_select(blurred, cv::v_setall_f32(crowdedShare) * result.weight, result.weight);
    return result;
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
    const FourTurns turn(pose.angle);

    double seen = 0, taught = 0;
    size_t samples = 0;
    const size_t stride = std::max(edges.points.size() / mostSamples, size_t{1});
    for (const FourPoints& points : inFours(edges.points, stride)) {
        const FourPlaces at = placed(points, turn, centre, inside);
        if (!cv::v_check_any(at.inside))
            continue;
        const FourViews view = viewOf(picture, points, at);
        const int counted = cv::v_signmask(at.inside & isLikeTaught(view) & ~view.otherTone);
        if (counted == 0)
            continue;
        float shares[lanes], sharpnesses[lanes];
        cv::v_store(shares,
                    sharpnessesAt(picture, at.x, at.y, at.normalX, at.normalY) * points.rise / view.section.rise);
        cv::v_store(sharpnesses, points.sharpness);
        for (int i = 0; i < points.count; ++i) {
            if (counted >> i & 1) {
                seen += shares[i];
                taught += sharpnesses[i];
                ++samples;
            }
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
    const FourTurns turn(pose.angle);
    const Fours softnesses = cv::v_setall_f32(softness);

    // The sums are taken point by point, in the order of the points.
    Survey result;
    double weights = 0, counted = 0;
    for (const FourPoints& points : edges.fours) {
        const FourPlaces at = placed(points, turn, centre, inside);
        // Nothing at all is known of a point outside the picture, so it is not excused as a covered one is.
        const FourSightings sightings =
            cv::v_check_any(at.inside) ? look(picture, points, at, softnesses) : FourSightings{};
        float agreement[lanes], displacement[lanes], weight[lanes], offsetX[lanes], offsetY[lanes], normalX[lanes],
            normalY[lanes];
        cv::v_store(agreement, sightings.agreement);
        cv::v_store(displacement, sightings.displacement);
        cv::v_store(weight, sightings.counted);
        cv::v_store(offsetX, at.offsetX);
        cv::v_store(offsetY, at.offsetY);
        cv::v_store(normalX, at.normalX);
        cv::v_store(normalY, at.normalY);
        result.hidden += static_cast<int>(std::bitset<lanes>(cv::v_signmask(sightings.hidden)).count());
        weights += cv::v_reduce_sum(sightings.weight);
        counted += cv::v_reduce_sum(sightings.counted);
        for (int i = 0; i < points.count; ++i) {
            result.agreement += agreement[i];
            if (weight[i] > 0)
                result.pull.add(edges.level, {offsetX[i], offsetY[i]}, {normalX[i], normalY[i]}, displacement[i],
                                weight[i]);
        }
    }
    // What the crowded points lose, the others gain: a level out of focus says no less against the coarser ones and
    // the surface, only by other points.
    if (counted > 0 && counted < weights) {
        const double gain = weights / counted;
        result.pull.certainty *= gain;
        result.pull.force *= gain;
    }
    return result;
}

// What the points of a level show at the pose where the surface has been weighed. A part with a pattern of its own may
// have greys that pass for the taught ones where the edges look, so the points under it are not hidden by their tone;
// but the surface finds the template covered there, and the points there that do not look as taught show nothing of
// the model either.
struct Sighting {
    double agreement = 0; // of the points neither hidden nor covered
    double coveredAgreement = 0;
    int hidden = 0; // by their tone
    int covered = 0;
    int points = 0;
    cv::Matx33d all;   // how well the points fix the pose, all of them
    cv::Matx33d shown; // and those alone that look as taught
};

Sighting sightingAt(const Pose& pose, const cv::Mat& picture, const EdgeLevel& edges,
                    const Surface::Judgement& judgement)
{
    constexpr float margin = CrossSection::reach + 0.01F; // as the survey has it
    const cv::Rect2f inside(margin, margin, picture.cols - 1 - 2 * margin, picture.rows - 1 - 2 * margin);
    const cv::Point2f centre = toLevel(pose.centre, edges.level);
    const FourTurns turn(pose.angle);

    Sighting result;
    result.points = static_cast<int>(edges.points.size());
    Pull all, shown;
    for (const FourPoints& points : edges.fours) {
        float offsetX[lanes], offsetY[lanes], normalX[lanes], normalY[lanes], variance[lanes];
        cv::v_store(offsetX, points.offsetX);
        cv::v_store(offsetY, points.offsetY);
        cv::v_store(normalX, points.normalX);
        cv::v_store(normalY, points.normalY);
        cv::v_store(variance, points.variance);
        const auto offset = [&](int i) { return cv::Point2f(offsetX[i], offsetY[i]); };
        const auto normal = [&](int i) { return cv::Point2f(normalX[i], normalY[i]); };
        for (int i = 0; i < points.count; ++i)
            all.add(edges.level, offset(i), normal(i), 0, 1 / variance[i]);

        const FourPlaces at = placed(points, turn, centre, inside);
        if (!cv::v_check_any(at.inside))
            continue;
        const FourViews view = viewOf(picture, points, at);
        const Fours like = at.inside & isLikeTaught(view), unlike = at.inside & ~isLikeTaught(view);
        const int looks = cv::v_signmask(like), hidden = cv::v_signmask(unlike & view.otherTone),
                  passing = cv::v_signmask(unlike & ~view.otherTone), counted = looks | passing;
        float cosine[lanes];
        cv::v_store(cosine, view.cosine);
        for (int i = 0; i < points.count; ++i) {
            const double agreement = cosine[i] * cosine[i] * cosine[i];
            if ((hidden >> i & 1) != 0) {
                ++result.hidden;
            } else if ((passing >> i & 1) != 0 && judgement.covers(offset(i), edges.level)) {
                ++result.covered;
                result.coveredAgreement += agreement;
            } else if ((counted >> i & 1) != 0) {
                result.agreement += agreement;
                if ((looks >> i & 1) != 0)
                    shown.add(edges.level, offset(i), normal(i), 0, 1 / variance[i]);
            }
        }
    }
    result.all = all.certainty;
    result.shown = shown.certainty;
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
    m_refined |= 1U << edges.level;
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

void Fit::weighSurface(const Surface::Judgement& judgement, Pyramid& pyramid, const std::vector<EdgeLevel>& levels)
{
    m_likeness = 1 - judgement.misfit;
    Sighting seen;
    for (const EdgeLevel& edges : levels) {
        if ((m_refined >> edges.level & 1U) == 0)
            continue;
        const Sighting sighting = sightingAt(m_pose, pyramid.level(edges.level), edges, judgement);
        seen.agreement += sighting.agreement;
        seen.coveredAgreement += sighting.coveredAgreement;
        seen.hidden += sighting.hidden;
        seen.covered += sighting.covered;
        seen.points += sighting.points;
        seen.all += sighting.all;
        seen.shown += sighting.shown;
    }
    // Where the part seems to cover all that tells one place along an edge from the next, what is left fits anywhere
    // along it, and the surface takes for a part what is only another place. So the points that are seen must still fix
    // the place, in its least certain direction, a fifth as well as all of them do; or the covered ones count as seen.
    constexpr double leastFixed = 0.2;
    const bool fixed = placeCertainty(seen.shown) >= leastFixed * placeCertainty(seen.all);
    m_seen.agreement = seen.agreement + (fixed ? 0 : seen.coveredAgreement);
    m_seen.hidden = seen.hidden + (fixed ? seen.covered : 0);
    m_seen.points = seen.points;
}

double Fit::placeCertainty(const cv::Matx33d& certainty) const
{
    // Where the model may turn, the place is as certain as it is with the angle left free.
    cv::Matx22d place = certainty.get_minor<2, 2>(0, 0);
    const cv::Vec2d shared(certainty(0, 2), certainty(1, 2));
    if (m_angleRange > 0 && certainty(2, 2) > 0)
        place -= shared * shared.t() * (1 / certainty(2, 2));
    cv::Vec2d eigenvalues;
    cv::eigen(place, eigenvalues);
    return eigenvalues[1];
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
    const double excused = 0.9 * std::min(m_seen.hidden, m_seen.points / 2);
    const double seen = m_seen.points > 0 ? std::max(m_seen.agreement, 0.0) / (m_seen.points - excused) : 0;
    return m_sureness * std::max(m_agreement / m_points, seen * m_likeness * m_likeness);
}

double Fit::credibility() const
{
    const double excused = 0.9 * std::min(m_hidden, m_points / 2);
    return m_agreement > 0 ? m_agreement / (m_points - excused) : 0;
}

} // namespace vision
