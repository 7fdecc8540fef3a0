/*
 * Compares a template with a picture grey by grey, at one pyramid level that is fixed when a
 * `Surface` is built. The constructor prepares the template's greys, mask, slopes and variances,
 * and the const methods only read them. `sample()` draws the picture into the template's frame,
 * `lightOf()` estimates how the lighting differs, and `compare()` marks which pixels agree and
 * what difference remains. `judged()` turns that into one misfit and a map of covered parts, while
 * `pullOn()` turns it into the sums for a refining step. `likerPlaces()` takes only the light's
 * gain from that path and compares slopes over many neighbouring places instead.
 */
#include "vision/shape/surface.h"

#include "vision/shape/edges.h"

#include <opencv2/core/hal/intrin.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>

namespace vision {
namespace {

// Greys from here up, on either side, are kept out of `Comparison::valid`: near white, a pixel no
// longer tells how bright the thing really was.
constexpr float burntOut = 250;

// What is left of the valid pixels without their shading, which changes with the light.
cv::Mat_<float> detailOf(const cv::Mat_<float>& picture, const cv::Mat& valid)
{
    // Subtracts the mean of the valid pixels within 13 x 13. Both filters divide by 169, which
    // cancels out: 50 valid pixels of grey 100 give sums of 29.6 and counts of 75.4, and 29.6 *
    // 255 / 75.4 = 100. The floor of 1 only matters where no pixel is valid, since a single one
    // already gives 1.5. Invalid pixels get a value too, so `judged()` clears them and `pullOn()`
    // skips them.
    const cv::Size reach(13, 13);
    cv::Mat_<float> sums(picture.size(), 0.F), counts;
    picture.copyTo(sums, valid);
    cv::blur(sums, sums, reach);
    cv::boxFilter(valid, counts, CV_32F, reach);
    return picture - sums.mul(255 / cv::max(counts, 1));
}

} // namespace

Surface::Surface(Pyramid& pictures, Pyramid& masks, cv::Point2d centre, float noise, size_t mostPixels)
{
    // Stops at the first level with at most `mostPixels`, or at the coarsest, which may still be
    // larger.
    while (m_level < Pyramid::coarsestLevel && pictures.level(m_level).total() > mostPixels)
        ++m_level;
    m_noise = noiseAt(m_level, noise);
    m_centre = toLevel(centre, m_level);
    pictures.level(m_level).convertTo(m_greys, CV_32F);
    // Coarser mask pixels on the rim blend inside and outside, so only those almost wholly inside
    // count.
    m_counted = masks.level(m_level) > 250;

    // The slopes come from the greys without their shading because `compare()` removes it from the
    // residual too. With the scale of 1/8 they are in greys per pixel.
    cv::Mat detail;
    cv::GaussianBlur(detailOf(m_greys, m_counted), detail, {3, 3}, 0);
    cv::Sobel(detail, m_across, CV_32F, 1, 0, 3, 1.0 / 8);
    cv::Sobel(detail, m_down, CV_32F, 0, 1, 3, 1.0 / 8);
    // The variance expected of a difference: the noise of two pictures, plus a share that grows
    // with the slope, where a small shift already changes the grey. A slope of 20 greys per pixel
    // adds 0.02 * 400 = 8.
    m_variance = 2 * m_noise * m_noise + 0.02 * (m_across.mul(m_across) + m_down.mul(m_down));
}

// Returns the picture as seen through the template's pixels at `pose`, interpolated between four
// neighbours, with -255 where it has no grey. The picture must be of 8-bit greys at this surface's
// level, whereas `pose.centre` is converted here.
cv::Mat_<float> Surface::sample(const Pose& pose, const cv::Mat& picture) const
{
    // One less than the picture each way, so that the right and lower neighbours of a place inside
    // exist.
    const cv::Rect2f inside(0, 0, picture.cols - 1, picture.rows - 1);
    const cv::Point2f centre = toLevel(pose.centre, m_level);
    const Rotation turned(pose.angle);
    cv::Mat_<float> seen(m_greys.size());
    constexpr int lanes = cv::v_float32x4::nlanes;
    // Four at a time, in the same steps as one at a time and with the rotation's own cosine and sine. A place outside
    // the picture reads its first pixels instead, and keeps none of them.
    const cv::v_float32x4 cos = cv::v_setall_f32(static_cast<float>(std::cos(pose.angle)));
    const cv::v_float32x4 sin = cv::v_setall_f32(static_cast<float>(std::sin(pose.angle)));
    // Places outside read the 2 x 2 pixels at the origin, so a picture thinner than that must skip
    // the vector loop. The loop below then finds nothing inside and writes -255 throughout.
    const int last = std::min(picture.cols, picture.rows) >= 2 ? seen.cols - lanes : -1;
    // No light that `lightOf()` tries brings -255 near a real grey, so these pixels support none
    // and `compare()` finds them unlike.
    const cv::v_float32x4 zero = cv::v_setzero_f32(), outside = cv::v_setall_f32(-255);
    const cv::v_float32x4 right = cv::v_setall_f32(inside.width), bottom = cv::v_setall_f32(inside.height);
    for (int y = 0; y < seen.rows; ++y) {
        int x = 0;
        const cv::v_float32x4 down = cv::v_setall_f32(static_cast<float>(y) - m_centre.y);
        for (; x <= last; x += lanes) {
            const cv::v_float32x4 across = cv::v_float32x4(static_cast<float>(x), static_cast<float>(x + 1),
                                                           static_cast<float>(x + 2), static_cast<float>(x + 3)) -
                                           cv::v_setall_f32(m_centre.x);
            const cv::v_float32x4 atX = cv::v_setall_f32(centre.x) + (cos * across - sin * down);
            const cv::v_float32x4 atY = cv::v_setall_f32(centre.y) + (sin * across + cos * down);
            const cv::v_float32x4 within = (atX >= zero) & (atX < right) & (atY >= zero) & (atY < bottom);
            // Truncation equals rounding down here, as places outside were set to zero and those
            // within are not negative.
            const cv::v_int32x4 column = cv::v_trunc(cv::v_select(within, atX, zero));
            const cv::v_int32x4 row = cv::v_trunc(cv::v_select(within, atY, zero));
            int columns[lanes], rows[lanes], upper[lanes], rise[lanes], lower[lanes], fall[lanes];
            cv::v_store(columns, column);
            cv::v_store(rows, row);
            for (int i = 0; i < lanes; ++i) {
                const uchar* pixels = picture.ptr(rows[i]) + columns[i];
                upper[i] = pixels[0];
                rise[i] = pixels[1] - pixels[0];
                lower[i] = pixels[picture.step[0]];
                fall[i] = pixels[picture.step[0] + 1] - pixels[picture.step[0]];
            }
            const cv::v_float32x4 fractionX = atX - cv::v_cvt_f32(column), fractionY = atY - cv::v_cvt_f32(row);
            const cv::v_float32x4 above =
                cv::v_cvt_f32(cv::v_load(upper)) + fractionX * cv::v_cvt_f32(cv::v_load(rise));
            const cv::v_float32x4 below =
                cv::v_cvt_f32(cv::v_load(lower)) + fractionX * cv::v_cvt_f32(cv::v_load(fall));
            cv::v_store(&seen(y, x), cv::v_select(within, above + fractionY * (below - above), outside));
        }
        for (; x < seen.cols; ++x) {
            const cv::Point2f at = centre + turned(cv::Point2f(x, y) - m_centre);
            seen(y, x) = inside.contains(at) ? greyAt(picture, at) : -255;
        }
    }
    return seen;
}

// The gain or the offset that explains the most pixels. No average will do, since many may be covered or burnt out.
Surface::Light Surface::lightOf(const cv::Mat_<float>& seen) const
{
    // One pixel in sixteen is enough for a vote on the light.
    std::vector<int> taughtGreys, seenGreys;
    for (int y = 0; y < seen.rows; y += 4) {
        for (int x = 0; x < seen.cols; x += 4) {
            if (m_counted(y, x)) {
                taughtGreys.push_back(static_cast<int>(m_greys(y, x)));
                seenGreys.push_back(static_cast<int>(seen(y, x)));
            }
        }
    }
    // Four at a time. A black pixel seen as far too bright agrees under no light, and fills up the last four.
    constexpr int lanes = cv::v_int32x4::nlanes;
    while (taughtGreys.size() % lanes != 0) {
        taughtGreys.push_back(0);
        seenGreys.push_back(1000);
    }

    // A pixel's support falls from 8 for an exact match to 0 at 8 greys off, and never below, so
    // covered pixels cannot outvote the rest. Taught 100 under a gain of 1.22 becomes 122; seen as
    // 120, it gives 6.
    constexpr int tolerated = 8;
    const cv::v_int32x4 tolerance = cv::v_setall_s32(tolerated), white = cv::v_setall_s32(255);
    Light best;
    int most = 0;
    // Tries gains from about 0.61 to 1.64 and offsets from -62.5 to 62.5, but never both together.
    for (int step = -25; step <= 25; ++step) {
        for (const Light light : {Light{std::pow(1.02F, static_cast<float>(step)), 0}, Light{1, 2.5F * step}}) {
            const cv::v_float32x4 gain = cv::v_setall_f32(light.gain), offset = cv::v_setall_f32(light.offset);
            cv::v_int32x4 supports = cv::v_setzero_s32();
            for (size_t i = 0; i < taughtGreys.size(); i += lanes) {
                const cv::v_float32x4 taught = cv::v_cvt_f32(cv::v_load(&taughtGreys[i]));
                // Cut at white, so that a pixel relit to 300 still agrees with one seen as 255.
                const cv::v_int32x4 relit = cv::v_min(cv::v_round(taught * gain + offset), white);
                const cv::v_int32x4 miss = cv::v_reinterpret_as_s32(cv::v_absdiff(relit, cv::v_load(&seenGreys[i])));
                supports += cv::v_max(tolerance - miss, cv::v_setzero_s32());
            }
            // On a tie the earlier light stays, and without any support the default one is
            // returned.
            if (const int support = cv::v_reduce_sum(supports); support > most) {
                most = support;
                best = light;
            }
        }
    }
    return best;
}

// Brings the seen greys back to the taught light and subtracts them from the template's.
Surface::Comparison Surface::compare(const cv::Mat_<float>& seen, const Light& light) const
{
    const auto [gain, offset] = light;
    // Both sides are capped where white hides the truth. At a gain of 1.5, a taught 200 is cut to
    // 255 / 1.5 = 170, and the 255 seen for it becomes 170 as well, so they do not differ.
    const cv::Mat_<float> difference = cv::min(m_greys, (255 - offset) / gain) - cv::min((seen - offset) / gain, 255);
    const cv::Mat_<float> tolerated = 0.12 * m_greys + 6;

    Comparison result;
    result.alike = cv::abs(difference) < tolerated;
    // Valid pixels need a whole 5 x 5 neighbourhood that is counted and alike, which keeps them
    // two pixels from the mask's rim and from anything unlike.
    cv::erode(m_counted & result.alike, result.valid, cv::Mat::ones(5, 5, CV_8U));
    result.valid &= cv::max(seen, m_greys) < burntOut;
    result.residual = detailOf(difference, result.valid);
    return result;
}

// The misfit runs from 0 for a perfect match to 1, which is also the answer when no open pixel can
// be weighed.
Surface::Judgement Surface::judged(const Pose& pose, const cv::Mat& picture) const
{
    const cv::Mat_<float> greys = sample(pose, picture);
    Comparison seen = compare(greys, lightOf(greys));
    // Wherever whole blocks differ, something covers the model.
    Judgement result;
    result.centre = m_centre;
    result.level = m_level;
    // Only a full 5 x 5 block of unlike pixels survives the erosion, so specks and thin lines stay
    // misfit and are not excused as cover. Such a block shrinks to one pixel and grows to 9 x 9,
    // two pixels beyond itself on each side.
    cv::erode(~seen.alike, result.covered, cv::Mat::ones(5, 5, CV_8U));
    cv::dilate(result.covered, result.covered, cv::Mat::ones(9, 9, CV_8U));

    // Sampling between pixels calms the noise, by more at one pose than at another. Smoothing evens that out.
    seen.residual.setTo(0, ~seen.valid);
    cv::GaussianBlur(seen.residual, seen.residual, {3, 3}, 0);

    const cv::Mat_<uchar> open = m_counted & ~result.covered;
    // Each unlike pixel in the open counts as one whole misfit. Valid pixels are all alike, so the
    // loop below counts none of them twice.
    double misfit = cv::countNonZero(open & ~seen.alike), pixels = misfit;
    for (int y = 0; y < open.rows; ++y) {
        for (int x = 0; x < open.cols; ++x) {
            if (!open(y, x) || !seen.valid(y, x))
                continue;
            const float squared = seen.residual(y, x) * seen.residual(y, x);
            // Always below 1, and one half where the squared residual is twice the variance, so no
            // single pixel dominates.
            misfit += squared / (squared + 2 * m_variance(y, x));
            ++pixels;
        }
    }

    // Cover is cheap up to 40% of the model and costs in full beyond it. With 500 of 1000 pixels
    // hidden, 0.03 * 500 + 100 = 115 are charged; a misfit of 50 over 400 pixels then becomes 165
    // / 515 = 0.32.
    constexpr double mostCovered = 0.4, coverMisfit = 0.03;
    const double hidden = cv::countNonZero(m_counted & result.covered);
    const double allowed = mostCovered * cv::countNonZero(m_counted);
    const double charged = coverMisfit * hidden + std::max(hidden - allowed, 0.0);
    result.misfit = pixels > 0 ? (misfit + charged) / (pixels + charged) : 1;
    // A part over most of the model leaves too little of it to tell it from what merely looks like it.
    if (hidden > allowed)
        result.covered.release();
    return result;
}

// `offset` is measured from the template's centre, in its own unturned frame and in pixels of
// `pointLevel`: 8 pixels at level 0 are 2 at level 2. Points off the map, or any point once
// `judged()` has released it, count as uncovered.
bool Surface::Judgement::covers(cv::Point2f offset, int pointLevel) const
{
    const cv::Point2f at = centre + offset * std::ldexp(1.F, pointLevel - level);
    const cv::Point pixel(cvRound(at.x), cvRound(at.y));
    return cv::Rect({}, covered.size()).contains(pixel) && covered(pixel) != 0;
}

// Returns the places, at the angle of `known`, whose slopes fit better than there, the best first.
std::vector<Pose> Surface::likerPlaces(const cv::Mat& picture, const Pose& known, const cv::Rect2d& centres) const
{
    // The slopes of the template, turned about its centre, which falls on a whole pixel. Unlike the greys, they do not
    // change with the shading, and where a part covers the frame they are simply unlike.
    const int reach = cvCeil(std::hypot(m_greys.cols, m_greys.rows) / 2) + 1;
    const cv::Size turnedSize(2 * reach + 1, 2 * reach + 1);
    const float cosine = std::cos(known.angle), sine = std::sin(known.angle);
    // Maps a turned pixel back to the template, as `WARP_INVERSE_MAP` expects; (reach, reach)
    // lands exactly on `m_centre`.
    const cv::Matx23f back(cosine, sine, m_centre.x - reach * (cosine + sine), -sine, cosine,
                           m_centre.y - reach * (cosine - sine));
    const auto turned = [&](const cv::Mat& map, int interpolation) {
        cv::Mat result;
        cv::warpAffine(map, result, back, turnedSize, interpolation | cv::WARP_INVERSE_MAP);
        return result;
    };
    cv::Mat_<float> across, down;
    cv::Sobel(m_greys, across, CV_32F, 1, 0, 3, 1.0 / 8);
    cv::Sobel(m_greys, down, CV_32F, 0, 1, 3, 1.0 / 8);
    const cv::Mat_<float> turnedAcross = turned(across, cv::INTER_LINEAR), turnedDown = turned(down, cv::INTER_LINEAR);
    const cv::Mat_<uchar> counted = turned(m_counted, cv::INTER_NEAREST);

    // The places, on whole pixels of this level, and so many of them around `known` that the comparisons stay few.
    constexpr double mostComparisons = 400'000; // about those of a surface of 500 pixels at 28 x 28 places
    const int pixels = cv::countNonZero(counted);
    // For 500 pixels, sqrt(800) = 28.3 gives 13 places to each side, so 27 x 27 in all. At least
    // one to each side remains, however large the template, since a dip needs neighbours.
    const int most = std::max(cvFloor((std::sqrt(mostComparisons / std::max(pixels, 1)) - 1) / 2), 1);
    const cv::Point2d first = toLevel(centres.tl(), m_level), last = toLevel(centres.br(), m_level);
    const cv::Point2d place = toLevel(known.centre, m_level);
    const cv::Point middle(cvRound(place.x), cvRound(place.y));
    const cv::Rect places =
        cv::Rect(cv::Point(cvCeil(first.x), cvCeil(first.y)), cv::Point(cvFloor(last.x) + 1, cvFloor(last.y) + 1)) &
        cv::Rect(middle - cv::Point(most, most), middle + cv::Point(most + 1, most + 1)) & cv::Rect({}, picture.size());
    if (places.empty() || pixels == 0)
        return {};

    // The frame's slopes around them. Outside the frame nothing is alike.
    constexpr int lanes = cv::v_float32x4::nlanes;
    // Rounded up to whole vectors. The surplus columns are computed like the others and cut off
    // before the dips are sought.
    const int width = (places.width + lanes - 1) / lanes * lanes;
    const cv::Rect around(places.tl() - cv::Point(reach, reach), cv::Size(width, places.height) + turnedSize);
    const cv::Rect seen = around & cv::Rect({}, picture.size());
    // One pixel more on each side, where the picture has it, so that the slopes at the rim of
    // `seen` come from real neighbours.
    const cv::Rect read =
        cv::Rect(seen.tl() - cv::Point(1, 1), seen.br() + cv::Point(1, 1)) & cv::Rect({}, picture.size());
    // Slopes of 8-bit greys reach at most 127.5 at this scale, so 1000 matches none.
    cv::Mat_<float> greys, frameAcross(around.size(), 1000.F), frameDown(around.size(), 1000.F);
    picture(read).convertTo(greys, CV_32F);
    const auto slopesOf = [&](int dx, int dy, cv::Mat_<float>& slopes) {
        cv::Mat_<float> all;
        cv::Sobel(greys, all, CV_32F, dx, dy, 3, 1.0 / 8, 0, cv::BORDER_REPLICATE);
        all(seen - read.tl()).copyTo(slopes(seen - around.tl()));
    };
    slopesOf(1, 0, frameAcross);
    slopesOf(0, 1, frameDown);

    // A whole pixel off changes a slope by about as much as the slope itself, and a few such pixels must not outweigh
    // a place's likeness.
    const Light light = lightOf(sample(known, picture));
    // An offset in the light leaves slopes unchanged, so the gain alone is applied.
    const float gain = light.gain;
    std::vector<int> offsets;
    std::vector<cv::Vec3f> expected; // slope across and down, and what is tolerated
    for (int y = 0; y < turnedSize.height; ++y) {
        for (int x = 0; x < turnedSize.width; ++x) {
            if (!counted(y, x))
                continue;
            const float a = gain * turnedAcross(y, x), d = gain * turnedDown(y, x);
            // An index into the frame's slopes as one continuous block, for the first place.
            // Adding a place's row and column moves the whole template there.
            offsets.push_back(y * around.width + x);
            // The warp moved the slopes but left their directions in the template's axes, so they
            // are turned here. Apart from noise, a slope wrong by half its size costs one half.
            expected.push_back(
                {cosine * a - sine * d, sine * a + cosine * d, 2 * m_noise * m_noise + 0.25F * (a * a + d * d)});
        }
    }
    if (offsets.empty())
        return {};

    cv::Mat_<float> misfits(places.height, width, 0.F);
    // Each round adds one template pixel's misfit to all places at once, because neighbouring
    // places read neighbouring slopes.
    for (size_t i = 0; i < offsets.size(); ++i) {
        const cv::v_float32x4 slopeAcross = cv::v_setall_f32(expected[i][0]),
                              slopeDown = cv::v_setall_f32(expected[i][1]);
        const cv::v_float32x4 tolerance = cv::v_setall_f32(expected[i][2]);
        for (int y = 0; y < misfits.rows; ++y) {
            const float* rowAcross = frameAcross[y] + offsets[i];
            const float* rowDown = frameDown[y] + offsets[i];
            float* sums = misfits[y];
            for (int x = 0; x < width; x += lanes) {
                const cv::v_float32x4 a = cv::v_load(rowAcross + x) - slopeAcross,
                                      d = cv::v_load(rowDown + x) - slopeDown;
                const cv::v_float32x4 squared = a * a + d * d;
                cv::v_store(sums + x, cv::v_load(sums + x) + squared / (squared + tolerance));
            }
        }
    }
    misfits = misfits(cv::Rect({}, places.size())) / offsets.size();

    // The likeness at `known` is the best on the pixels around it, since it lies between them.
    const cv::Point2d own = place - cv::Point2d(places.tl());
    const cv::Rect ownPixels =
        cv::Rect(cv::Point(cvFloor(own.x), cvFloor(own.y)), cv::Size(2, 2)) & cv::Rect({}, misfits.size());
    // Stays at 1, the worst, if `known` lies away from the places compared.
    double ownMisfit = 1;
    if (!ownPixels.empty())
        cv::minMaxLoc(misfits(ownPixels), &ownMisfit);

    // A place on the rim of those compared may only seem to dip.
    std::vector<std::pair<float, cv::Point>> dips;
    for (int y = 1; y + 1 < misfits.rows; ++y) {
        for (int x = 1; x + 1 < misfits.cols; ++x) {
            const float misfit = misfits(y, x);
            // Within a pixel and a half it is still the known place, not a rival.
            if (misfit >= ownMisfit || (std::abs(x - own.x) <= 1.5 && std::abs(y - own.y) <= 1.5))
                continue;
            bool isDip = true;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx)
                    isDip = isDip && misfits(y + dy, x + dx) >= misfit;
            }
            if (isDip)
                dips.emplace_back(misfit, cv::Point(x, y));
        }
    }
    std::sort(dips.begin(), dips.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Pose> result;
    for (const auto& [misfit, at] : dips)
        result.push_back({fromLevel(cv::Point2d(at + places.tl()), m_level), known.angle});
    return result;
}

// Sums the weighted normal equations for a small shift and turn. `light` is estimated if empty and
// handed back, so later calls given the same one skip that search and measure under the same
// light.
Pull Surface::pullOn(const Pose& pose, const cv::Mat& picture, std::optional<Light>& light) const
{
    const cv::Mat_<float> greys = sample(pose, picture);
    if (!light)
        light = lightOf(greys);
    const Comparison seen = compare(greys, *light);
    // Summed in the template's frame and turned once: a few thousand pixels are measured in every round.
    const Rotation turned(pose.angle);
    double xx = 0, xy = 0, xc = 0, yy = 0, yc = 0, cc = 0;
    cv::Vec3d forces;
    float radius = 0;
    for (int y = 0; y < m_greys.rows; ++y) {
        for (int x = 0; x < m_greys.cols; ++x) {
            if (!seen.valid(y, x))
                continue;
            const float value = seen.residual(y, x);
            // Large residuals lose weight: with a variance of 10, a residual of 10 halves it.
            const float weight = 1 / (m_variance(y, x) + 0.1F * value * value);
            const cv::Point2f offset = cv::Point2f(x, y) - m_centre, slope(m_across(y, x), m_down(y, x));
            // `cross` is how fast the grey changes as the template turns about its centre, so it
            // grows with the distance from there.
            const double across = slope.x, down = slope.y, cross = offset.x * slope.y - offset.y * slope.x;
            xx += weight * across * across;
            xy += weight * across * down;
            xc += weight * across * cross;
            yy += weight * down * down;
            yc += weight * down * cross;
            cc += weight * cross * cross;
            forces += weight * value * cv::Vec3d(across, down, cross);
            const cv::Point2f at = turned(offset);
            radius = std::max(radius, std::abs(at.x) + std::abs(at.y));
        }
    }
    Pull pull;
    // The matrix is symmetric, so six sums fill its nine places. They stay zero if no pixel is
    // valid.
    pull.addTurned(m_level, pose.angle, {xx, xy, xc, xy, yy, yc, xc, yc, cc}, forces, radius);
    return pull;
}

} // namespace vision
