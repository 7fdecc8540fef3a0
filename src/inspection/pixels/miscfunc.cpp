/*
 * Converts pixel buffers between packed, planar, grey and hue layouts, one pixel at a time, and
 * leaves the moving of images to drawPlaced. The converters run through forEachPixel, so a width
 * or height of zero or less does nothing. The grey weights are a table computed at compile time,
 * so no call has to prepare it.
 */
#include "inspection/pixels/miscfunc.h"

#include "inspection/pixels/placement.h"
#include "platform/files.h"

#include <QDebug>

#include <algorithm>

namespace {

constexpr int blockSize = 256;
constexpr int greyUnit = 1024;

constexpr std::array<int, 3 * blockSize> greyTable()
{
    constexpr double weights[] = {0.299, 0.587, 0.114};
    std::array<int, 3 * blockSize> table{};
    // The quotient picks the channel, the remainder is its value. Each entry is cut to a whole
    // number, so a pixel of three 255s sums to 78074 + 153277 + 29767 = 261118 and becomes grey
    // 254.
    for (int i = 0; i < 3 * blockSize; ++i)
        table[i] = static_cast<int>(i % blockSize * weights[i / blockSize] * greyUnit);
    return table;
}

template <typename Convert>
void forEachPixel(int w, int h, Convert convert)
{
    // Signs are checked before the cast, which would make a negative size huge. Multiplying as
    // size_t keeps large pictures from overflowing int.
    const size_t count = w > 0 && h > 0 ? static_cast<size_t>(w) * h : 0;
    for (size_t i = 0; i < count; ++i)
        convert(i);
}

unsigned char channel(int pixel, int index)
{
    // Index 0 is the first byte in memory only on a little-endian machine, and the int converters
    // rely on that to agree with putPixel.
    return static_cast<unsigned char>(pixel >> (8 * index));
}

void putPixel(unsigned char* pixel, unsigned char c0, unsigned char c1, unsigned char c2)
{
    pixel[0] = c0;
    pixel[1] = c1;
    pixel[2] = c2;
    pixel[3] = 0;
}

} // namespace

// The extern declaration in the header gives this external linkage; a constexpr alone would stay
// private to this file.
constexpr std::array<int, 768> gaRGB2Gray = greyTable();

void RGB2Gray(unsigned char* grey, int* pixels, int w, int h)
{
    forEachPixel(w, h, [=](size_t i) {
        const int pixel = pixels[i];
        const unsigned sum = gaRGB2Gray[channel(pixel, 0)] + gaRGB2Gray[blockSize + channel(pixel, 1)] +
                             gaRGB2Gray[2 * blockSize + channel(pixel, 2)];
        grey[i] = sum / greyUnit;
    });
}

void RGBA2Gray(unsigned char* grey, int* pixels, int w, int h)
{
    RGB2Gray(grey, pixels, w, h);
}

void RGBA2Hue(unsigned char* hue, int* pixels, int w, int h)
{
    forEachPixel(w, h, [=](size_t i) {
        hue[i] = RGB2HueByte(channel(pixels[i], 0), channel(pixels[i], 1), channel(pixels[i], 2));
    });
}

void Gray2RGB(unsigned char* grey, int* pixels, int w, int h)
{
    // The factor copies the grey into the three low bytes and leaves the top one 0: 0x80 becomes
    // 0x00808080.
    forEachPixel(w, h, [=](size_t i) { pixels[i] = grey[i] * 0x010101; });
}

void Gray2RGBA(unsigned char* grey, int* pixels, int w, int h)
{
    Gray2RGB(grey, pixels, w, h);
}

void Gray24To8(unsigned char* grey, unsigned char* triples, int w, int h)
{
    forEachPixel(w, h, [=](size_t i) { grey[i] = triples[3 * i]; });
}

void RGB2RGBA(unsigned char* pixels, unsigned char* triples, int w, int h)
{
    forEachPixel(w, h,
                 [=](size_t i) { putPixel(pixels + 4 * i, triples[3 * i + 2], triples[3 * i + 1], triples[3 * i]); });
}

void ExtractRGBA(unsigned char* plane0, unsigned char* plane1, unsigned char* plane2, unsigned char* pixels, int w,
                 int h)
{
    forEachPixel(w, h, [=](size_t i) {
        plane0[i] = pixels[4 * i];
        plane1[i] = pixels[4 * i + 1];
        plane2[i] = pixels[4 * i + 2];
    });
}

void GenRGBA(unsigned char* plane0, unsigned char* plane1, unsigned char* plane2, unsigned char* pixels, int w, int h)
{
    forEachPixel(w, h, [=](size_t i) { putPixel(pixels + 4 * i, plane0[i], plane1[i], plane2[i]); });
}

unsigned char RGB2HueByte(unsigned char a, unsigned char b, unsigned char c)
{
    const unsigned char highest = std::max({a, b, c});
    const auto spread = static_cast<float>(highest - std::min({a, b, c}));
    // A grey has no hue, and its spread of 0 must not reach the divisions below.
    if (spread == 0)
        return 0;

    float sixths = 0;
    // The highest channel picks the third of the circle, the other two the place around it. For
    // 200, 100, 150 that is (100 - 150) / 100 + 6 = 5.5 sixths, hence byte 233; the 6 keeps the
    // result from going negative.
    if (a == highest)
        sixths = (b - c) / spread + (b < c ? 6 : 0);
    else if (b == highest)
        sixths = (c - a) / spread + 2;
    else
        sixths = (a - b) / spread + 4;
    return static_cast<unsigned char>(static_cast<float>(sixths * 42.5));
}

void MoveImage(cv::Mat source, cv::Mat& destination, int dx, int dy)
{
    TransformImage(std::move(source), destination, {dx, dy}, {}, 0);
}

// NOLINTNEXTLINE(performance-unnecessary-value-param): the exported signature
void TransformImage(cv::Mat source, cv::Mat& destination, cv::Point shift, cv::Point centre, double angle)
{
    // The area is the whole source frame, so the destination gets the source's size and what moves
    // beyond it is cut off.
    drawPlaced(source, {shift, centre, angle}, cv::Rect({}, source.size()), destination);
}

// NOLINTNEXTLINE(performance-unnecessary-value-param): the exported signature
void Threshold(const cv::Mat&, const cv::Mat&, cv::Mat, int, int) {}

void GenRGB2Gray()
{
    QByteArray source = "int gaRGB2Gray[] = {\n";
    for (size_t i = 0; i < gaRGB2Gray.size(); ++i)
        source += (i % 8 == 0 ? "\n    " : "") + QByteArray::number(gaRGB2Gray[i]) + ", ";
    // A failure is only logged; the caller does not learn of it.
    if (!platform::replaceFile(QStringLiteral("a.c"), source + "\n};"))
        qWarning() << "The grey table could not be written";
}
