/*
 * Turns a clean scene into a camera-like frame: turn and shift first, then ragged edges, then
 * light and noise. One generator per shot feeds the raggedness and after it the noise, so
 * switching raggedness on also changes the noise. addScrap stands apart and edits an existing
 * picture in place.
 */
#include "scenes/photograph.h"

#include "scenes/scenes.h"

#include <opencv2/imgproc.hpp>

namespace scenes {
namespace {

cv::Mat moved(const cv::Mat& scene, const Shot& shot)
{
    if (shot.turn == 0 && shot.shift == cv::Point2d())
        return scene;

    const cv::Point2d pivot = shot.pivot.value_or(cv::Point(scene.size() / 2));
    cv::Matx23d motion = cv::getRotationMatrix2D_(pivot, shot.turn, 1);
    // Added to the finished matrix, so the shift follows the picture's axes and is not turned with
    // the scene.
    motion(0, 2) += shot.shift.x;
    motion(1, 2) += shot.shift.y;

    cv::Mat result;
    cv::warpAffine(scene, result, motion, scene.size(), cv::INTER_LINEAR, cv::BORDER_REPLICATE);
    return result;
}

cv::Mat frayed(const cv::Mat& scene, double reach, cv::RNG& random)
{
    if (reach <= 0)
        return scene;

    const cv::Size2d grain(6, 6);
    const cv::Mat_<float> across = clouds(scene.size(), grain, random);
    const cv::Mat_<float> down = clouds(scene.size(), grain, random);
    cv::Mat_<cv::Point2f> source(scene.size());
    for (int y = 0; y < scene.rows; ++y) {
        for (int x = 0; x < scene.cols; ++x) {
            const cv::Point2f wander = cv::Point2f(across(y, x), down(y, x)) / 2;
            // No displacement exceeds reach: with reach 3, a wander of length 2 is cut to 3
            // pixels, and one of 0.5 gives 1.5.
            source(y, x) = cv::Point2f(x, y) + wander * (reach / std::max(1.0, cv::norm(wander)));
        }
    }

    cv::Mat result;
    cv::remap(scene, result, source, cv::noArray(), cv::INTER_LINEAR, cv::BORDER_REPLICATE);
    return result;
}

// The light of each place, as a factor.
cv::Mat lightOver(cv::Size size, const Shot& shot)
{
    const auto lost = [](double share, int place, int length) {
        const double across = length > 1 ? place / (length - 1.0) : 0;
        return std::abs(share) * (share > 0 ? across : 1 - across);
    };
    cv::Mat_<float> light(size);
    for (int y = 0; y < size.height; ++y)
        for (int x = 0; x < size.width; ++x)
            light(y, x) = static_cast<float>(
                shot.light * (1 - lost(shot.falloff.x, x, size.width) - lost(shot.falloff.y, y, size.height)));
    return std::move(light);
}

} // namespace

cv::Mat photograph(const cv::Mat& scene, const Shot& shot)
{
    cv::RNG random(0x9E3779B97F4A7C15ULL * (shot.seed + 1ULL));
    const cv::Mat seen = frayed(moved(scene, shot), shot.ragged, random);

    cv::Mat noise(scene.size(), CV_32F);
    random.fill(noise, cv::RNG::NORMAL, 0, shot.noise);
    cv::Mat frame;
    if (shot.falloff == cv::Point2d()) {
        cv::addWeighted(seen, shot.light, noise, 1, 0, frame, CV_8U);
        return frame;
    }
    // Kept in floats so that clipping happens once, after the noise: 250 * 1.1 - 25 gives 250, not
    // 230.
    cv::Mat lit;
    cv::multiply(seen, lightOver(scene.size(), shot), lit, 1, CV_32F);
    cv::add(lit, noise, frame, cv::noArray(), CV_8U);
    return frame;
}

void addScrap(cv::Mat& picture, cv::Rect place, int difference)
{
    // A view into picture, so the += below writes through. This needs 8-bit grey: another depth
    // would be converted into a copy.
    cv::Mat_<uchar> scrap = picture(place & cv::Rect({}, picture.size()));
    const auto clipped = [&](int change) { return cv::countNonZero((scrap > 255 - change) | (scrap < -change)); };
    // At grey 230, +40 would clip and -40 would not, so the patch becomes 190; a tie keeps the
    // requested sign.
    if (!scrap.empty())
        scrap += clipped(-difference) < clipped(difference) ? -difference : difference;
}

} // namespace scenes
