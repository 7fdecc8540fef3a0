/*
 * Checks grey pictures and masks, gauges noise from a sample of pixels, and shrinks pictures by
 * four or by two. Halving first weighs four rows into one line of sums, then weighs that line
 * across, while quartering sums whole blocks at once. The row helpers take 16 greys per round and
 * go pixel by pixel in shorter rows, with the same rounding. The reductions read raw bytes
 * unchecked, so their input must already satisfy isGrey.
 */
#include "vision/pictures.h"

#include <opencv2/core.hpp>
#include <opencv2/core/hal/intrin.hpp>

#include <algorithm>
#include <vector>

namespace vision {
namespace {

constexpr int lanes = cv::v_uint8x16::nlanes;

// The sums of four blocks that lie side by side.
cv::v_int32x4 blockSums(const uchar* corner, size_t step)
{
    // Each 16-bit lane holds two neighbouring pixels, which the mask and the shift separate. Four
    // rows add up to at most 8 × 255 = 2040 per lane.
    const cv::v_uint16x8 lowByte = cv::v_setall_u16(0xFF);
    cv::v_uint16x8 pairs = cv::v_setzero_u16();
    for (int row = 0; row < 4; ++row) {
        const cv::v_uint16x8 pixels = cv::v_reinterpret_as_u16(cv::v_load(corner + row * step));
        pairs = cv::v_add_wrap(pairs, cv::v_add_wrap(pixels & lowByte, pixels >> 8));
    }
    // Multiplying by one and adding neighbours joins two half blocks into a sum of at most 4080,
    // which the caller can pack into 16 bits.
    return cv::v_dotprod(cv::v_reinterpret_as_s16(pairs), cv::v_setall_s16(1));
}

void quarterRow(const uchar* source, size_t step, uchar* means, int count)
{
    // With fewer than 16 means, the overlapping round would start at a negative column.
    if (count < lanes) {
        for (int x = 0; x < count; ++x) {
            int sum = 0;
            for (int i = 0; i < 16; ++i)
                sum += source[i / 4 * step + 4 * x + i % 4];
            means[x] = static_cast<uchar>((sum + 8) >> 4);
        }
        return;
    }
    for (int start = 0; start < count; start += lanes) {
        // With 20 means the rounds start at 0 and 4, and the last read ends at source column 79.
        const int x = std::min(start, count - lanes); // the last round overlaps the one before
        const uchar* corner = source + 4 * x;
        const cv::v_int16x8 left = cv::v_pack(blockSums(corner, step), blockSums(corner + lanes, step));
        const cv::v_int16x8 right =
            cv::v_pack(blockSums(corner + 2 * lanes, step), blockSums(corner + 3 * lanes, step));
        cv::v_store(means + x, cv::v_rshr_pack_u<4>(left, right));
    }
}

// Weighs four rows by 1, 3, 3 and 1. The sums stay below 2^11.
void sumColumns(const uchar* above, const uchar* upper, const uchar* lower, const uchar* below, ushort* sums, int count)
{
    const auto sumAt = [&](int x) { return static_cast<ushort>(above[x] + 3 * (upper[x] + lower[x]) + below[x]); };
    if (count < lanes) {
        for (int x = 0; x < count; ++x)
            sums[x] = sumAt(x);
        return;
    }
    const cv::v_uint16x8 three = cv::v_setall_u16(3);
    for (int start = 0; start < count; start += lanes) {
        const int x = std::min(start, count - lanes); // the last round overlaps the one before
        cv::v_uint16x8 outer[2], inner[2], halves[2];
        cv::v_expand(cv::v_load(above + x), outer[0], outer[1]);
        cv::v_expand(cv::v_load(below + x), halves[0], halves[1]);
        for (int i = 0; i < 2; ++i)
            outer[i] += halves[i];
        cv::v_expand(cv::v_load(upper + x), inner[0], inner[1]);
        cv::v_expand(cv::v_load(lower + x), halves[0], halves[1]);
        for (int i = 0; i < 2; ++i)
            cv::v_store(sums + x + i * lanes / 2, outer[i] + cv::v_mul_wrap(inner[i] + halves[i], three));
    }
}

// Weighs the sums by 1, 3, 3 and 1 again, around every second pair of them, and rounds to a grey. `sums` reaches from
// the one before the first pair to the one after the last.
void sumRow(const ushort* sums, uchar* means, int count)
{
    // The weights of both passes total 8 × 8 = 64, hence the shift by 6. White gives 2040 × 8 + 32
    // = 16352, which fits 16 bits and yields 255.
    const auto meanAt = [&](int x) {
        return static_cast<uchar>(
            static_cast<ushort>(sums[2 * x - 1] + 3 * (sums[2 * x] + sums[2 * x + 1]) + sums[2 * x + 2] + 32) >> 6);
    };
    if (count < lanes) {
        for (int x = 0; x < count; ++x)
            means[x] = meanAt(x);
        return;
    }
    const cv::v_uint16x8 three = cv::v_setall_u16(3), half = cv::v_setall_u16(32);
    // Two deinterleaved loads give the four neighbours of eight means. They read up to sums[2 * x
    // + 16], so the row's last round needs the entry after the last pair.
    const auto eight = [&](int x) {
        cv::v_uint16x8 before, first, second, after;
        cv::v_load_deinterleave(sums + 2 * x - 1, before, first);
        cv::v_load_deinterleave(sums + 2 * x + 1, second, after);
        return cv::v_shr<6>(before + cv::v_mul_wrap(first + second, three) + after + half);
    };
    for (int start = 0; start < count; start += lanes) {
        const int x = std::min(start, count - lanes); // the last round overlaps the one before
        cv::v_store(means + x, cv::v_pack(eight(x), eight(x + lanes / 2)));
    }
}

} // namespace

bool isGrey(const cv::Mat& picture)
{
    return !picture.empty() && picture.dims == 2 && picture.type() == CV_8UC1;
}

bool isGrey(const cv::Mat& picture, cv::Size size)
{
    return isGrey(picture) && picture.size() == size;
}

bool maskFits(const cv::Mat& mask, cv::Size size)
{
    return mask.empty() || isGrey(mask, size);
}

cv::Mat countedPixels(const cv::Mat& mask, cv::Size size)
{
    cv::Mat counted(size, CV_8U, cv::Scalar(mask.empty() ? 255 : 0));
    // Any nonzero mask value, even 1, becomes 255.
    if (!mask.empty())
        counted.setTo(255, mask);
    return counted;
}

float estimateNoise(const cv::Mat& picture)
{
    // The mixed difference of 2 × 2 pixels doubles the noise and is blind to shading and to most edges.
    std::vector<int> differences;
    // Keeps the sample near 16,000 places at most: 640 × 480 pixels give a step of 5 and 128 × 96
    // differences.
    const int step = 1 + static_cast<int>(std::sqrt(picture.total()) / 128);
    for (int y = 0; y + 1 < picture.rows; y += step) {
        const uchar* upper = picture.ptr(y);
        const uchar* lower = picture.ptr(y + 1);
        for (int x = 0; x + 1 < picture.cols; x += step)
            differences.push_back(std::abs(upper[x] - upper[x + 1] - lower[x] + lower[x + 1]));
    }

    // Frames are noisy even if the template is not, and what is much rougher than any sensor is texture.
    constexpr float least = 2.5F, most = 6;
    // A single row or column has no 2 × 2 pixels, and there would be no median to read.
    if (differences.empty())
        return least;
    const auto median = differences.begin() + differences.size() / 2;
    std::nth_element(differences.begin(), median, differences.end());
    // Half of all normally distributed values lie within 0.6745 sigma. A median of 4 thus means
    // noise of about 2.97, while 1 is raised to 2.5 and 10 lowered to 6.
    constexpr float medianPerSigma = 2 * 0.6745F;
    return std::clamp(*median / medianPerSigma, least, most);
}

cv::Mat quartered(const cv::Mat& picture)
{
    cv::Mat result(picture.rows / 4, picture.cols / 4, CV_8U);
    for (int y = 0; y < result.rows && !result.empty(); ++y)
        quarterRow(picture.ptr(4 * y), picture.step, result.ptr(y), result.cols);
    return result;
}

cv::Mat halved(const cv::Mat& picture)
{
    const int width = picture.cols;
    // An odd last row or column gets no pixel of its own and serves only as the last pair's outer
    // neighbour.
    cv::Mat result(picture.rows / 2, width / 2, CV_8U);
    std::vector<ushort> line(width + 2);
    ushort* sums = line.data() + 1;
    for (int y = 0; y < result.rows && !result.empty(); ++y) {
        const uchar* above = picture.ptr(std::max(2 * y - 1, 0));
        const uchar* upper = picture.ptr(2 * y);
        const uchar* lower = picture.ptr(2 * y + 1);
        const uchar* below = picture.ptr(std::min(2 * y + 2, picture.rows - 1));
        sumColumns(above, upper, lower, below, sums, width);
        // Repeats the edge columns outwards, as the clamping does for rows. It must follow
        // sumColumns, which fills the values copied here.
        sums[-1] = sums[0];
        sums[width] = sums[width - 1];
        sumRow(sums, result.ptr(y), width / 2);
    }
    return result;
}

} // namespace vision
