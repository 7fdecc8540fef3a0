/*
 * Paints a repeatable grey picture for a kind, size and seed. scene seeds one generator and hands
 * it to the painter, which builds on the random fields from clouds; steel takes the seed directly
 * instead. Sums are made in floats and grey rounds and clips them at the end. Reordering the
 * random draws changes the pictures.
 */
#include "scenes/scenes.h"

#include "scenes/mould.h"

#include <opencv2/imgproc.hpp>

namespace scenes {
namespace {

cv::Mat grey(const cv::Mat& levels)
{
    cv::Mat result;
    levels.convertTo(result, CV_8U);
    return result;
}

cv::Mat glare(cv::Size size, int seed, cv::RNG& random)
{
    cv::Mat steel;
    Mould(size, seed, {3, 2}).empty().convertTo(steel, CV_32F);
    // Zero wherever the field is below 0.6. There steel of 140 dims to 77, while a field of 1.6
    // gives 140 * 1.55 + 40 = 257, which grey clips to 255.
    const cv::Mat highlights = cv::max(clouds(size, {size.width / 6.0, size.height / 9.0}, random) - 0.6, 0);
    return grey(steel.mul(0.55 + highlights) + 40 * highlights);
}

cv::Mat texture(cv::Size size, cv::RNG& random)
{
    const double grain = random.uniform(2.5, 5.0);
    const cv::Mat fine = clouds(size, {grain, grain}, random);
    const cv::Mat coarse = clouds(size, {4 * grain, 4 * grain}, random);
    return grey(128 + 24 * fine + 9 * coarse);
}

cv::Mat plain(cv::Size size, cv::RNG& random)
{
    constexpr int pixelsPerMark = 16000;
    cv::Mat marks(size, CV_8U, cv::Scalar(128));
    for (int count = 3 + size.area() / pixelsPerMark; count > 0; --count) {
        // Braces fix the order of the two draws, x before y; in parentheses it would be up to the
        // compiler.
        const cv::Point at{random.uniform(0, size.width), random.uniform(0, size.height)};
        const cv::Point reach{random.uniform(-90, 90), random.uniform(-90, 90)};
        const int tone = 128 + (count % 2 ? 1 : -1) * random.uniform(10, 20);
        if (count % 3)
            cv::circle(marks, at, random.uniform(6, 26), tone, cv::FILLED, cv::LINE_AA);
        else
            cv::line(marks, at, at + reach, tone, 3, cv::LINE_AA);
    }
    marks.convertTo(marks, CV_32F, 1, random.uniform(-30, 40));
    cv::GaussianBlur(marks, marks, {}, 1.2);
    return grey(marks + 5 * clouds(size, {400, 400}, random));
}

} // namespace

const char* name(Kind kind)
{
    // Indexed by the enum's value, so the order must match Kind.
    constexpr const char* names[] = {"steel", "glare", "texture", "plain"};
    return names[static_cast<int>(kind)];
}

cv::Mat scene(Kind kind, cv::Size size, int seed)
{
    cv::RNG random(0xD1B54A32D192ED03ULL * (seed + 1ULL));
    switch (kind) {
    case Kind::Steel: return Mould(size, seed).empty();
    case Kind::Glare: return glare(size, seed, random);
    case Kind::Texture: return texture(size, random);
    case Kind::Plain: return plain(size, random);
    }
    return {};
}

cv::Mat clouds(cv::Size size, cv::Size2d grain, cv::RNG& random)
{
    // The extra knot makes the enlarged field cover the size before it is cut: width 100 at grain
    // 6 takes 18 knots, or 108 pixels.
    cv::Mat knots(cvCeil(size.height / grain.height) + 1, cvCeil(size.width / grain.width) + 1, CV_32F);
    random.fill(knots, cv::RNG::NORMAL, 0, 1.15); // interpolation takes a little off the spread
    cv::Mat field;
    cv::resize(knots, field, {}, grain.width, grain.height, cv::INTER_CUBIC);
    return field(cv::Rect({}, size));
}

} // namespace scenes
