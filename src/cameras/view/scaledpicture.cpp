/*
 * Scales a grey or four-byte colour frame into an image of the view's size and keeps the result
 * until frame or viewport changes. Taps work out once per axis which two source pixels make each
 * view pixel; then each output row is mixed from two frame rows and sampled across. Colour frames
 * shrunk to half or less take a shorter path that reads one row. The vector loops work in whole
 * blocks, so tables and row buffer carry spare entries at the end.
 */
#include "cameras/view/scaledpicture.h"

#include <QtEndian>
#include <opencv2/core/hal/intrin.hpp>

namespace {

using Bytes = cv::v_uint8x16;
using Words = cv::v_uint16x8;

// The bytes in one vector register, and also the spare length that the loops may overrun.
constexpr int block = 16;
constexpr int wholeWeight = 256;

// Along one axis: for each pixel of the view, the first of the two source pixels that it mixes and the second's weight.
struct Taps {
    // Scale and origin place the source in the view: pixel = origin + scale * source position.
    Taps(int sourceLength, int viewLength, double scale, double origin);

    bool skipsPixels; // Then an even mix is the calmest.
    int first;        // The view's pixels that the frame covers.
    int count;
    std::vector<int> source; // Both are filled up to whole blocks.
    std::vector<ushort> weight;
};

Taps::Taps(int sourceLength, int viewLength, double scale, double origin)
    : skipsPixels(scale <= 0.5),
      first(std::clamp(qRound(origin), 0, viewLength)),
      count(std::clamp(qRound(origin + scale * sourceLength), 0, viewLength) - first)
{
    for (int index = 0; index < count + block; ++index) {
        // Pixel centres are matched. Enlarging 4 pixels to 8 from origin 0, view pixel 1 falls at
        // 0.25: source 0, weight 64. The spare entries repeat the last pixel.
        const double centre = (first + std::min(index, count - 1) + 0.5 - origin) / scale - 0.5;
        const double place = std::clamp(centre, 0.0, sourceLength - 1.0);
        // Leaves room for the right neighbour, so the source needs at least 2 pixels. The last
        // pixel of 4 becomes source 2 with weight 256, which is wholly the second one.
        source.push_back(std::min(static_cast<int>(place), sourceLength - 2));
        weight.push_back(skipsPixels ? wholeWeight / 2 : qRound((place - source.back()) * wholeWeight));
    }
}

Words mix(Words first, Words second, Words weight)
{
    // The difference may wrap below zero, but the sum is right modulo 65536 and never exceeds 255
    // * 256. For 200 and 100 with weight 64: 51200 - 6400 = 44800, and 44800 / 256 = 175.
    return cv::v_shr<8>(cv::v_add_wrap(cv::v_shl<8>(first), cv::v_mul_wrap(cv::v_sub_wrap(second, first), weight)));
}

Bytes mix(Bytes first, Bytes second, Words lowWeight, Words highWeight)
{
    return cv::v_pack(mix(cv::v_expand_low(first), cv::v_expand_low(second), lowWeight),
                      mix(cv::v_expand_high(first), cv::v_expand_high(second), highWeight));
}

Bytes average(Bytes first, Bytes second)
{
    // Shared bits plus half the differing ones give the average, rounded down, without a ninth
    // bit: 5 and 8 give 0 + 6. The mask removes the bit that the 16-bit shift carries from one
    // byte into its neighbour.
    const Words halfDifference = cv::v_shr<1>(cv::v_reinterpret_as_u16(first ^ second)) & cv::v_setall_u16(0x7F7F);
    return cv::v_add_wrap(first & second, cv::v_reinterpret_as_u8(halfDifference));
}

// Mixes a row with the one below it. The pair that comes next is fetched meanwhile.
void mixRows(const uchar* upper, std::size_t step, const uchar* nextUpper, int weight, uchar* mixed, int length)
{
    const uchar* lower = upper + step;
    const Words weights = cv::v_setall_u16(weight);
    int x = 0;
    for (; x + block <= length; x += block) {
        // Alternates between the two rows of the next pair, touching each once in 32 bytes.
        __builtin_prefetch(nextUpper + (x & block ? step : 0) + x);
        const Bytes first = cv::v_load(upper + x);
        const Bytes second = cv::v_load(lower + x);
        cv::v_store(mixed + x,
                    weight == wholeWeight / 2 ? average(first, second) : mix(first, second, weights, weights));
    }
    // The rest, shorter than a block, goes byte by byte so that nothing past the row is read; the
    // formula gives the same values.
    for (; x < length; ++x)
        mixed[x] = (upper[x] * (wholeWeight - weight) + lower[x] * weight) / wholeWeight;
}

void sampleGrey(const uchar* row, const Taps& columns, QRgb* pixels)
{
    const int* source = columns.source.data();
    const ushort* weight = columns.weight.data();
    // One read fetches both neighbours, the left in the low byte: 10 and 20 arrive as 5130.
    const auto pair = [=](int x) { return qFromLittleEndian<quint16>(row + source[x]); };
    const auto eight = [=](int x) {
        const Words pairs(pair(x), pair(x + 1), pair(x + 2), pair(x + 3), pair(x + 4), pair(x + 5), pair(x + 6),
                          pair(x + 7));
        return mix(pairs & cv::v_setall_u16(0xFF), cv::v_shr<8>(pairs), cv::v_load(weight + x));
    };
    // Writes 16 pixels at a time: a count of 20 fills 32, within the spare block of tables and
    // buffer.
    for (int x = 0, count = columns.count; x < count; x += block) {
        const Bytes grey = cv::v_pack(eight(x), eight(x + 8));
        cv::v_store_interleave(reinterpret_cast<uchar*>(pixels + x), grey, grey, grey, cv::v_setall_u8(0xFF));
    }
}

void storeOpaque(QRgb* pixels, Bytes four)
{
    // Sets the alpha byte to 255, whatever the fourth channel of the frame held.
    cv::v_store(pixels, cv::v_reinterpret_as_u32(four) | cv::v_setall_u32(qRgb(0, 0, 0)));
}

void sampleColour(const uchar* row, const Taps& columns, QRgb* pixels)
{
    const int* source = columns.source.data();
    const ushort* weight = columns.weight.data();
    const auto four = [=](int x, int neighbour) {
        return cv::v_reinterpret_as_u8(cv::v_lut(reinterpret_cast<const unsigned*>(row) + neighbour, source + x));
    };
    for (int x = 0, count = columns.count; x < count; x += 4) {
        // Each weight serves the four channels of its pixel.
        Words doubled, spare, low, high;
        // Weights a b c d become aabbccdd, then aaaabbbb and ccccdddd.
        cv::v_zip(cv::v_load(weight + x), cv::v_load(weight + x), doubled, spare);
        cv::v_zip(doubled, doubled, low, high);
        storeOpaque(pixels + x, mix(four(x, 0), four(x, 1), low, high));
    }
}

// Each pixel is the average of two neighbours in one row. The row that comes next is fetched meanwhile.
void sampleColourCoarsely(const QRgb* row, const QRgb* nextRow, const Taps& columns, QRgb* pixels)
{
    const int* source = columns.source.data();
    const auto twoPairs = [=](int x) {
        __builtin_prefetch(nextRow + source[x]);
        return cv::v_load_halves(row + source[x], row + source[x + 1]);
    };
    for (int x = 0, count = columns.count; x < count; x += 4) {
        cv::v_uint32x4 low, high, lefts, rights;
        // Sorts four left-right pairs into lefts and rights: L0 R0 L1 R1 and L2 R2 L3 R3 become L0
        // L2 R0 R2 and L1 L3 R1 R3, then L0 L1 L2 L3 and R0 R1 R2 R3.
        cv::v_zip(twoPairs(x), twoPairs(x + 2), low, high);
        cv::v_zip(low, high, lefts, rights);
        storeOpaque(pixels + x, average(cv::v_reinterpret_as_u8(lefts), cv::v_reinterpret_as_u8(rights)));
    }
}

void scaleInto(QImage& image, const cv::Mat& frame, const QTransform& placement)
{
    const Taps columns(frame.cols, image.width(), placement.m11(), placement.dx());
    const Taps rows(frame.rows, image.height(), placement.m22(), placement.dy());
    // The image is reused between calls, so borders that the frame leaves free would otherwise
    // show old pixels.
    if (columns.count < image.width() || rows.count < image.height())
        image.fill(Qt::black);
    if (columns.count == 0)
        return;

    const int pixelBytes = frame.channels();
    const int start = columns.source.front() * pixelBytes;
    // The + 2 takes in the right neighbour of the last source: grey sources 100 to 299 need 201
    // bytes from 100 on.
    const int length = (columns.source.back() + 2) * pixelBytes - start;
    // The bytes before start stay unused, so that the source indices fit this buffer as they fit a
    // frame row.
    std::vector<uchar> mixedRow(start + length);
    std::vector<QRgb> pixels(columns.count + block);

    // Fetching the rows is what takes the time, and those of a colour frame are four times as long.
    const bool coarsely = pixelBytes > 1 && columns.skipsPixels && rows.skipsPixels;
    // Reading entry y + 1 is valid on the last row too, thanks to the spare entries.
    for (int y = 0; y < rows.count; ++y) {
        if (coarsely) {
            sampleColourCoarsely(frame.ptr<QRgb>(rows.source[y]), frame.ptr<QRgb>(rows.source[y + 1]), columns,
                                 pixels.data());
        } else {
            mixRows(frame.ptr(rows.source[y]) + start, frame.step, frame.ptr(rows.source[y + 1]) + start,
                    rows.weight[y], mixedRow.data() + start, length);
            (pixelBytes == 1 ? sampleGrey : sampleColour)(mixedRow.data(), columns, pixels.data());
        }
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(rows.first + y));
        // Copies the exact count, which keeps the overrun of the block loops out of the image.
        std::copy_n(pixels.data(), columns.count, line + columns.first);
    }
}

} // namespace

const QImage& ScaledPicture::of(const cv::Mat& frame, const Viewport& viewport)
{
    // Frames are told apart by buffer address, so new pixels written into the same buffer don't
    // count as a change.
    if (frame.data == m_frame.data && viewport == m_viewport)
        return m_image;
    m_frame = frame;
    m_viewport = viewport;

    if (m_image.size() != viewport.size)
        m_image = QImage(viewport.size, QImage::Format_RGB32);
    // Mixing needs two neighbours along each axis; an empty or one-pixel-wide frame gives black.
    if (frame.cols < 2 || frame.rows < 2)
        m_image.fill(Qt::black);
    else
        scaleInto(m_image, frame, viewport.fromImage(frame.size()));
    return m_image;
}
