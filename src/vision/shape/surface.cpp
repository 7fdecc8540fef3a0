#include "vision/shape/surface.h"

#include "vision/shape/edges.h"

#include <opencv2/core/hal/intrin.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>

namespace vision {
namespace {

constexpr size_t mostPixels = 16'000;
constexpr float burntOut = 250;

// What is left of the valid pixels without their shading, which changes with the light.
cv::Mat_<float> detailOf(const cv::Mat_<float>& picture, const cv::Mat& valid)
{
    const cv::Size reach(13, 13);
    cv::Mat_<float> sums(picture.size(), 0.F), counts;
    picture.copyTo(sums, valid);
    cv::blur(sums, sums, reach);
    cv::boxFilter(valid, counts, CV_32F, reach);
    return picture - sums.mul(255 / cv::max(counts, 1));
}

} // namespace

Surface::Surface(Pyramid& pictures, Pyramid& masks, cv::Point2d centre, float noise)
{
    while (m_level < Pyramid::coarsestLevel && pictures.level(m_level).total() > mostPixels)
        ++m_level;
    m_noise = noiseAt(m_level, noise);
    m_centre = toLevel(centre, m_level);
    pictures.level(m_level).convertTo(m_greys, CV_32F);
    m_counted = masks.level(m_level) > 250;

    cv::Mat detail;
    cv::GaussianBlur(detailOf(m_greys, m_counted), detail, {3, 3}, 0);
    cv::Sobel(detail, m_across, CV_32F, 1, 0, 3, 1.0 / 8);
    cv::Sobel(detail, m_down, CV_32F, 0, 1, 3, 1.0 / 8);
    m_variance = 2 * m_noise * m_noise + 0.02 * (m_across.mul(m_across) + m_down.mul(m_down));
}

cv::Mat_<float> Surface::sample(const Pose& pose, const cv::Mat& picture) const
{
    const cv::Rect2f inside(0, 0, picture.cols - 1, picture.rows - 1);
    const cv::Point2f centre = toLevel(pose.centre, m_level);
    const Rotation turned(pose.angle);
    cv::Mat_<float> seen(m_greys.size());
    for (int y = 0; y < seen.rows; ++y) {
        for (int x = 0; x < seen.cols; ++x) {
            const cv::Point2f at = centre + turned(cv::Point2f(x, y) - m_centre);
            seen(y, x) = inside.contains(at) ? greyAt(picture, at) : -255;
        }
    }
    return seen;
}

// The gain or the offset that explains the most pixels. No average will do, since many may be covered or burnt out.
Surface::Light Surface::lightOf(const cv::Mat_<float>& seen) const
{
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

    constexpr int tolerated = 8;
    const cv::v_int32x4 tolerance = cv::v_setall_s32(tolerated), white = cv::v_setall_s32(255);
    Light best;
    int most = 0;
    for (int step = -25; step <= 25; ++step) {
        for (const Light light : {Light{std::pow(1.02F, static_cast<float>(step)), 0}, Light{1, 2.5F * step}}) {
            const cv::v_float32x4 gain = cv::v_setall_f32(light.gain), offset = cv::v_setall_f32(light.offset);
            cv::v_int32x4 supports = cv::v_setzero_s32();
            for (size_t i = 0; i < taughtGreys.size(); i += lanes) {
                const cv::v_float32x4 taught = cv::v_cvt_f32(cv::v_load(&taughtGreys[i]));
                const cv::v_int32x4 relit = cv::v_min(cv::v_round(taught * gain + offset), white);
                const cv::v_int32x4 miss = cv::v_reinterpret_as_s32(cv::v_absdiff(relit, cv::v_load(&seenGreys[i])));
                supports += cv::v_max(tolerance - miss, cv::v_setzero_s32());
            }
            if (const int support = cv::v_reduce_sum(supports); support > most) {
                most = support;
                best = light;
            }
        }
    }
    return best;
}

Surface::Comparison Surface::compare(const cv::Mat_<float>& seen, const Light& light) const
{
    const auto [gain, offset] = light;
    const cv::Mat_<float> difference = cv::min(m_greys, (255 - offset) / gain) - cv::min((seen - offset) / gain, 255);
    const cv::Mat_<float> tolerated = 0.12 * m_greys + 6;

    Comparison result;
    result.alike = cv::abs(difference) < tolerated;
    result.darker = difference >= tolerated;
    cv::erode(m_counted & result.alike, result.valid, cv::Mat::ones(5, 5, CV_8U));
    result.valid &= cv::max(seen, m_greys) < burntOut;
    result.residual = detailOf(difference, result.valid);
    return result;
}

double Surface::misfitAt(const Pose& pose, const cv::Mat& picture) const
{
    const cv::Mat_<float> greys = sample(pose, picture);
    Comparison seen = compare(greys, lightOf(greys));
    cv::Mat_<uchar> covered;
    cv::erode(seen.darker, covered, cv::Mat::ones(5, 5, CV_8U));
    cv::dilate(covered, covered, cv::Mat::ones(9, 9, CV_8U));

    // Sampling between pixels calms the noise, by more at one pose than at another. Smoothing evens that out.
    seen.residual.setTo(0, ~seen.valid);
    cv::GaussianBlur(seen.residual, seen.residual, {3, 3}, 0);

    const cv::Mat_<uchar> open = m_counted & ~covered;
    double misfit = cv::countNonZero(open & ~seen.alike), pixels = misfit;
    for (int y = 0; y < open.rows; ++y) {
        for (int x = 0; x < open.cols; ++x) {
            if (!open(y, x) || !seen.valid(y, x))
                continue;
            const float squared = seen.residual(y, x) * seen.residual(y, x);
            misfit += squared / (squared + 2 * m_variance(y, x));
            ++pixels;
        }
    }

    constexpr double mostCovered = 0.4, coverMisfit = 0.03;
    const double hidden = cv::countNonZero(m_counted & covered);
    const double charged = coverMisfit * hidden + std::max(hidden - mostCovered * cv::countNonZero(m_counted), 0.0);
    return pixels > 0 ? (misfit + charged) / (pixels + charged) : 1;
}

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
            const float weight = 1 / (m_variance(y, x) + 0.1F * value * value);
            const cv::Point2f offset = cv::Point2f(x, y) - m_centre, slope(m_across(y, x), m_down(y, x));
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
    pull.addTurned(m_level, pose.angle, {xx, xy, xc, xy, yy, yc, xc, yc, cc}, forces, radius);
    return pull;
}

} // namespace vision
