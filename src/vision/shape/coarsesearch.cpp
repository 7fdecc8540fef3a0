#include "vision/shape/coarsesearch.h"

#include "vision/shape/pyramid.h"

#include <opencv2/core/hal/intrin.hpp>
#include <opencv2/core/utility.hpp>
#include <opencv2/imgproc.hpp>

#ifdef __x86_64__
#include <immintrin.h>
#endif

#include <algorithm>
#include <array>
#include <climits>
#include <memory>

namespace vision {
namespace {

constexpr size_t mostProbes = 128;
constexpr size_t mostPoses = 48;
constexpr double rivalShare = 0.6; // a pose is followed up if it has this share of the best score

constexpr int directions = 16;
constexpr int fullAgreement = 15;
constexpr size_t probesPerByte = 8; // so many agreements can be added up in a signed byte
constexpr size_t screeningProbes = 4 * probesPerByte;
constexpr int lanes = cv::v_int8x16::nlanes;
constexpr int chunk = 2 * lanes;

// For each direction, how well the edge at each pixel agrees with it: their cosine, as a small integer. With these
// ready, a probe is scored at sixteen places by one addition. Outside the picture nothing agrees or disagrees.
class AgreementMaps {
public:
    AgreementMaps(const cv::Mat& picture, cv::Range rows, int margin, float noise)
        : m_margin(margin),
          m_stride(picture.cols + margin),
          m_mapSize((rows.size() + 2 * margin + 1) * m_stride + chunk),
          m_maps(new schar[directions * m_mapSize])
    {
        // A row that is filled clears the margin after it. Only what lies before the first and after the last is
        // cleared here.
        const int first = std::max(rows.start - margin, 1);
        const int end = std::max(std::min(rows.end + margin, picture.rows - 1), first);
        for (int direction = 0; direction < directions; ++direction) {
            schar* map = &m_maps[direction * m_mapSize];
            std::fill(map, map + rowStart(first - rows.start), 0);
            std::fill(map + rowStart(end - rows.start), map + m_mapSize, 0);
        }
        std::vector<short> across(picture.cols), down(picture.cols);
        for (int y = first; y < end; ++y) {
            edgeDirections(picture, y, noise, across.data(), down.data());
            for (int direction = 0; direction < directions / 2; ++direction)
                fillRow(direction, y - rows.start, across.data(), down.data(), picture.cols);
        }
    }

    // Where a probe reads, counted from the place that is being scored.
    int offset(cv::Point at, int direction) const { return direction * m_mapSize + at.y * m_stride + at.x; }

    // Scores the places from column `first` on, and keeps each chunk's highest score in `highs`. Where the screening
    // probes reach less than `least` at every place of a chunk, the chunk scores 0.
    void score(const std::vector<int>& offsets, int first, short least, cv::Mat_<short>& scores,
               cv::Mat_<short>& highs) const
    {
        // OpenCV has asked the processor once, and its switch for optimised code governs ours too.
        if (cv::checkHardwareSupport(CV_CPU_AVX2)) {
            scoreWide(offsets, first, least, scores, highs);
            return;
        }
        // Two chunks at a time share the reading of each probe's offset.
        for (int y = 0; y < scores.rows; ++y) {
            const schar* row = &m_maps[rowStart(y) + first];
            int x = 0;
            for (; x + 2 * chunk <= scores.cols; x += 2 * chunk)
                scoreChunks<2>(row + x, offsets, least, scores[y] + x, highs[y] + x / chunk);
            if (x < scores.cols)
                scoreChunks<1>(row + x, offsets, least, scores[y] + x, highs[y] + x / chunk);
        }
    }

private:
    static constexpr int unit = 64; // the length of a direction vector

    int rowStart(int row) const { return (row + m_margin) * m_stride + m_margin; }

    // Gradients no stronger than noise stay shorter than a unit.
    static void edgeDirections(const cv::Mat& picture, int y, float noise, short* across, short* down)
    {
        const uchar *above = picture.ptr(y - 1), *row = picture.ptr(y), *below = picture.ptr(y + 1);
        const float floor = 100 * noise * noise;
        const int end = picture.cols - 1;
        constexpr int width = cv::v_int16x8::nlanes;
        if (end - 1 < width) {
            for (int x = 1; x < end; ++x) {
                const short falling = below[x + 1] - above[x - 1], rising = above[x + 1] - below[x - 1];
                const float dx = static_cast<short>(falling + rising + 2 * (row[x + 1] - row[x - 1]));
                const float dy = static_cast<short>(falling - rising + 2 * (below[x] - above[x]));
                const float scale = unit / std::sqrt(dx * dx + dy * dy + floor);
                across[x] = static_cast<short>(dx * scale);
                down[x] = static_cast<short>(dy * scale);
            }
            return;
        }
        // Eight at a time, the last eight overlapping those before, in the same steps as one at a time.
        const cv::v_float32x4 floors = cv::v_setall_f32(floor), units = cv::v_setall_f32(unit);
        const auto greys = [](const uchar* pixels) { return cv::v_reinterpret_as_s16(cv::v_load_expand(pixels)); };
        for (int start = 1; start < end; start += width) {
            const int x = std::min(start, end - width);
            const cv::v_int16x8 falling = greys(below + x + 1) - greys(above + x - 1);
            const cv::v_int16x8 rising = greys(above + x + 1) - greys(below + x - 1);
            const cv::v_int16x8 alongRow = greys(row + x + 1) - greys(row + x - 1);
            const cv::v_int16x8 alongColumn = greys(below + x) - greys(above + x);
            cv::v_int32x4 dx[2], dy[2];
            cv::v_expand(falling + rising + alongRow + alongRow, dx[0], dx[1]);
            cv::v_expand(falling - rising + alongColumn + alongColumn, dy[0], dy[1]);
            cv::v_int32x4 scaledX[2], scaledY[2];
            for (int i = 0; i < 2; ++i) {
                const cv::v_float32x4 fx = cv::v_cvt_f32(dx[i]), fy = cv::v_cvt_f32(dy[i]);
                const cv::v_float32x4 scale = units / cv::v_sqrt(fx * fx + fy * fy + floors);
                scaledX[i] = cv::v_trunc(fx * scale);
                scaledY[i] = cv::v_trunc(fy * scale);
            }
            cv::v_store(across + x, cv::v_pack(scaledX[0], scaledX[1]));
            cv::v_store(down + x, cv::v_pack(scaledY[0], scaledY[1]));
        }
    }

    void fillRow(int direction, int row, const short* across, const short* down, int count)
    {
        static const std::vector<cv::Point_<short>> axes = [] {
            std::vector<cv::Point_<short>> result(directions / 2);
            for (int i = 0; i < directions / 2; ++i)
                result[i] = Rotation(CV_2PI * i / directions)({fullAgreement * 256.F / unit, 0});
            return result;
        }();
        const cv::Point_<short> axis = axes[direction];
        schar* along = &m_maps[direction * m_mapSize + rowStart(row)];
        schar* against = along + directions / 2 * m_mapSize;
        std::fill(along + count, along + count + m_margin, 0);
        std::fill(against + count, against + count + m_margin, 0);
        if (count < lanes) {
            for (int x = 0; x < count; ++x) {
                along[x] = static_cast<schar>(static_cast<short>(axis.x * across[x] + axis.y * down[x] + 128) >> 8);
                against[x] = static_cast<schar>(-along[x]);
            }
            return;
        }
        // Sixteen at a time, the last sixteen overlapping those before. An axis and a direction are at most 60 and a
        // unit long, so their product stays far within a short: nothing wraps or saturates.
        const cv::v_int16x8 alongX = cv::v_setall_s16(axis.x), alongY = cv::v_setall_s16(axis.y);
        const cv::v_int16x8 half = cv::v_setall_s16(128);
        const auto cosines = [&](int x) {
            const cv::v_int16x8 dot =
                cv::v_mul_wrap(alongX, cv::v_load(across + x)) + cv::v_mul_wrap(alongY, cv::v_load(down + x)) + half;
            return cv::v_shr<8>(dot);
        };
        for (int x = 0; x < count; x += lanes) {
            const int first = std::min(x, count - lanes);
            const cv::v_int8x16 cosine = cv::v_pack(cosines(first), cosines(first + lanes / 2));
            cv::v_store(along + first, cosine);
            cv::v_store(against + first, cv::v_setzero_s8() - cosine);
        }
    }

    template <int count>
    static void scoreChunks(const schar* place, const std::vector<int>& offsets, short least, short* scores,
                            short* highs)
    {
        cv::v_int16x8 sums[count][4];
        bool screenedOut[count];
        for (int c = 0; c < count; ++c) {
            std::fill(sums[c], sums[c] + 4, cv::v_setzero_s16());
            screenedOut[c] = false;
        }
        for (size_t first = 0; first < offsets.size(); first += probesPerByte) {
            if (first == screeningProbes && least > 0) {
                for (int c = 0; c < count; ++c)
                    screenedOut[c] = highest(sums[c]) < least;
                if (std::all_of(screenedOut, screenedOut + count, [](bool out) { return out; }))
                    break;
            }
            cv::v_int8x16 left[count], right[count];
            std::fill(left, left + count, cv::v_setzero_s8());
            std::fill(right, right + count, cv::v_setzero_s8());
            // Written out, the probes' loads need not wait for each other.
#pragma GCC unroll 8
            for (size_t i = 0; i < probesPerByte; ++i) {
                const schar* agreements = place + offsets[first + i];
                for (int c = 0; c < count; ++c) {
                    left[c] = cv::v_add_wrap(left[c], cv::v_load(agreements + c * chunk));
                    right[c] = cv::v_add_wrap(right[c], cv::v_load(agreements + c * chunk + lanes));
                }
            }
            for (int c = 0; c < count; ++c) {
                sums[c][0] += cv::v_expand_low(left[c]);
                sums[c][1] += cv::v_expand_high(left[c]);
                sums[c][2] += cv::v_expand_low(right[c]);
                sums[c][3] += cv::v_expand_high(right[c]);
            }
        }
        for (int c = 0; c < count; ++c) {
            for (int i = 0; i < 4; ++i)
                cv::v_store(scores + c * chunk + i * lanes / 2, screenedOut[c] ? cv::v_setzero_s16() : sums[c][i]);
            highs[c] = screenedOut[c] ? 0 : highest(sums[c]);
        }
    }

    static short highest(const cv::v_int16x8 (&sums)[4])
    {
        return cv::v_reduce_max(cv::v_max(cv::v_max(sums[0], sums[1]), cv::v_max(sums[2], sums[3])));
    }

#ifdef __x86_64__
    // The same sums as `score`'s, a whole chunk to a register: a probe is one addition, its load folded in. Four
    // chunks at a time share the reading of each probe's offset.
    __attribute__((target("avx2"))) void scoreWide(const std::vector<int>& offsets, int first, short least,
                                                   cv::Mat_<short>& scores, cv::Mat_<short>& highs) const
    {
        for (int y = 0; y < scores.rows; ++y) {
            const schar* row = &m_maps[rowStart(y) + first];
            int x = 0;
            for (; x + 4 * chunk <= scores.cols; x += 4 * chunk)
                scoreWideChunks<4>(row + x, offsets, least, scores[y] + x, highs[y] + x / chunk);
            if (x + 2 * chunk <= scores.cols) {
                scoreWideChunks<2>(row + x, offsets, least, scores[y] + x, highs[y] + x / chunk);
                x += 2 * chunk;
            }
            if (x < scores.cols)
                scoreWideChunks<1>(row + x, offsets, least, scores[y] + x, highs[y] + x / chunk);
        }
    }

    template <int count>
    __attribute__((target("avx2"))) static void scoreWideChunks(const schar* place, const std::vector<int>& offsets,
                                                                short least, short* scores, short* highs)
    {
        static_assert(sizeof(__m256i) == chunk);
        __m256i sums[count][2]; // the first and the second half of a chunk's places
        for (int c = 0; c < count; ++c)
            sums[c][0] = sums[c][1] = _mm256_setzero_si256();
        const auto addProbes = [&](size_t from, size_t to) __attribute__((target("avx2")))
        {
            for (size_t first = from; first < to; first += probesPerByte) {
                __m256i agreements[count];
                for (int c = 0; c < count; ++c)
                    agreements[c] = _mm256_setzero_si256();
#pragma GCC unroll 8
                for (size_t i = 0; i < probesPerByte; ++i) {
                    const schar* probe = place + offsets[first + i];
                    for (int c = 0; c < count; ++c)
                        agreements[c] = _mm256_add_epi8(
                            agreements[c], _mm256_loadu_si256(reinterpret_cast<const __m256i*>(probe + c * chunk)));
                }
                for (int c = 0; c < count; ++c) {
                    const __m128i firstHalf = _mm256_castsi256_si128(agreements[c]);
                    const __m128i secondHalf = _mm256_extracti128_si256(agreements[c], 1);
                    sums[c][0] = _mm256_add_epi16(sums[c][0], _mm256_cvtepi8_epi16(firstHalf));
                    sums[c][1] = _mm256_add_epi16(sums[c][1], _mm256_cvtepi8_epi16(secondHalf));
                }
            }
        };
        const bool screened = least > 0 && offsets.size() > screeningProbes;
        addProbes(0, screened ? screeningProbes : offsets.size());
        bool screenedOut[count] = {};
        if (screened) {
            for (int c = 0; c < count; ++c)
                screenedOut[c] = highestOf(sums[c]) < least;
            if (!std::all_of(screenedOut, screenedOut + count, [](bool out) { return out; }))
                addProbes(screeningProbes, offsets.size());
        }
        for (int c = 0; c < count; ++c) {
            for (int half = 0; half < 2; ++half)
                _mm256_storeu_si256(reinterpret_cast<__m256i*>(scores + c * chunk + half * lanes),
                                    screenedOut[c] ? _mm256_setzero_si256() : sums[c][half]);
            highs[c] = screenedOut[c] ? 0 : highestOf(sums[c]);
        }
    }

    __attribute__((target("avx2"))) static short highestOf(const __m256i (&sums)[2])
    {
        const __m256i both = _mm256_max_epi16(sums[0], sums[1]);
        __m128i highs = _mm_max_epi16(_mm256_castsi256_si128(both), _mm256_extracti128_si256(both, 1));
        highs = _mm_max_epi16(highs, _mm_shuffle_epi32(highs, _MM_SHUFFLE(1, 0, 3, 2)));
        highs = _mm_max_epi16(highs, _mm_shuffle_epi32(highs, _MM_SHUFFLE(2, 3, 0, 1)));
        highs = _mm_max_epi16(highs, _mm_srli_epi32(highs, 16));
        return static_cast<short>(_mm_cvtsi128_si32(highs));
    }
#else
    // OpenCV knows of no AVX2 here, so this is never called.
    void scoreWide(const std::vector<int>&, int, short, cv::Mat_<short>&, cv::Mat_<short>&) const {}
#endif

    int m_margin;
    int m_stride; // one margin serves the end of a row and the start of the next
    int m_mapSize;
    std::unique_ptr<schar[]> m_maps;
};

// Along a long line, or a few parallel ones, the model's points that fix the place across them run out soon, and the
// line's own fill the rest of the first. A place slid along the line then loses only those few, and with a part over
// the line at the true place, it wins. Each direction counts about once where the line's points beyond all the others
// together give way to the points further down the list. A line keeps as many as screen a place, though: a model with
// little else would be left too few probes to tell its place from chance.
std::vector<EdgePoint> probesOf(const EdgeLevel& edges, Probing probing)
{
    std::vector<EdgePoint> probes;
    std::array<size_t, orientations> taken{};
    for (const EdgePoint& point : edges.points) {
        if (probes.size() == mostProbes)
            break;
        const int orientation = orientationOf(point.normal.y, point.normal.x);
        const size_t others = probes.size() - taken[orientation];
        if (probing == Probing::EachDirectionOnce &&
            taken[orientation] >= std::max(others + probesPerByte, screeningProbes))
            continue;
        ++taken[orientation];
        probes.push_back(point);
    }
    probes.resize(probes.size() / probesPerByte * probesPerByte);
    return probes;
}

// The model's first points, counted from a pixel in their midst.
struct Probes {
    std::vector<EdgePoint> points;
    cv::Point2f anchor; // from the model's centre
    float radius = 0;
    float usualRadius = 0; // without the few that lie furthest out

    Probes(const EdgeLevel& edges, Probing probing) : points(probesOf(edges, probing))
    {
        const size_t count = points.size();

        std::vector<cv::Point> pixels;
        for (const EdgePoint& point : points)
            pixels.emplace_back(point.offset - points[0].offset);
        const cv::Rect extent = cv::boundingRect(pixels);
        anchor = points[0].offset + cv::Point2f(extent.tl() + cv::Point(extent.size() / 2));

        std::vector<float> distances;
        for (EdgePoint& point : points) {
            point.offset -= anchor;
            distances.push_back(std::hypot(point.offset.x, point.offset.y));
        }
        std::sort(distances.begin(), distances.end());
        radius = distances.back();
        usualRadius = distances[count * 7 / 8];
    }

    std::vector<int> offsets(const AgreementMaps& maps, double angle) const
    {
        const Rotation turned(angle);
        std::vector<int> result;
        result.reserve(points.size());
        for (const EdgePoint& point : points) {
            const cv::Point2f normal = turned(point.normal);
            const int direction = cvRound(cv::fastAtan2(normal.y, normal.x) * directions / 360) % directions;
            result.push_back(maps.offset(turned(point.offset), direction));
        }
        return result;
    }
};

struct Peak {
    cv::Point pixel;
    Pose pose;
    double merit;
};

bool isPeak(const cv::Mat_<short>& scores, cv::Point at)
{
    for (int y = std::max(at.y - 1, 0); y <= std::min(at.y + 1, scores.rows - 1); ++y)
        for (int x = std::max(at.x - 1, 0); x <= std::min(at.x + 1, scores.cols - 1); ++x)
            if (scores(y, x) > scores(at))
                return false;
    return true;
}

// Keeps the best peaks of all the score maps that it is shown.
class PeakList {
public:
    PeakList(int level, cv::Point2f anchor, const Expectation& expectation)
        : m_level(level), m_anchor(anchor), m_expectation(expectation)
    {
    }

    // `corner` is the pixel of the picture that the first score belongs to, and `highs` holds the highest score of
    // each chunk of a row.
    void collect(const cv::Mat_<short>& scores, const cv::Mat_<short>& highs, cv::Point corner, double angle)
    {
        const cv::Point2d anchor = Rotation(angle)(m_anchor);
        const auto collectAt = [&](cv::Point at) {
            if (scores(at) <= m_floor || !isPeak(scores, at))
                return;
            const cv::Point pixel = corner + at;
            const Pose pose{fromLevel(cv::Point2d(pixel) - anchor, m_level), angle};
            add({pixel, pose, scores(at) * m_expectation.plausibility(pose)});
        };
        // Few places pass the floor, so eight at a time are passed over. The floor only rises as peaks are added.
        constexpr int width = cv::v_int16x8::nlanes;
        for (int y = 0; y < scores.rows; ++y) {
            const short* row = scores[y];
            if (scores.cols < width) {
                for (int x = 0; x < scores.cols; ++x)
                    collectAt({x, y});
                continue;
            }
            for (int x = 0; x < scores.cols; x += width) {
                if (x % chunk == 0 && highs(y, x / chunk) <= m_floor) {
                    x += chunk - width; // no place of the chunk passes
                    continue;
                }
                const int first = std::min(x, scores.cols - width); // the last eight overlap those before
                const cv::v_int16x8 floor = cv::v_setall_s16(static_cast<short>(std::min(m_floor, SHRT_MAX)));
                const int passing = cv::v_signmask(cv::v_load(row + first) > floor) >> (x - first);
                for (int left = passing; left != 0; left &= left - 1)
                    collectAt({x + __builtin_ctz(left), y});
            }
        }
    }

    // One target peaks at neighbouring angles too; only its best peak is named.
    std::vector<Pose> best(double angleStep)
    {
        trim();
        std::vector<Peak> distinct;
        for (const Peak& peak : m_peaks) {
            const auto isSame = [&](const Peak& other) {
                return cv::norm(peak.pixel - other.pixel) < 2 &&
                       std::abs(wrapped(peak.pose.angle - other.pose.angle)) <= 1.5 * angleStep;
            };
            if (peak.merit >= m_floor && distinct.size() < mostPoses &&
                std::none_of(distinct.begin(), distinct.end(), isSame))
                distinct.push_back(peak);
        }
        std::vector<Pose> poses(distinct.size());
        std::transform(distinct.begin(), distinct.end(), poses.begin(), [](const Peak& peak) { return peak.pose; });
        return poses;
    }

private:
    static constexpr size_t kept = 8 * mostPoses;

    void add(const Peak& peak)
    {
        m_floor = std::max(m_floor, static_cast<int>(rivalShare * peak.merit));
        m_peaks.push_back(peak);
        if (m_peaks.size() == 2 * kept)
            trim();
    }

    void trim()
    {
        std::sort(m_peaks.begin(), m_peaks.end(), [](const Peak& a, const Peak& b) { return a.merit > b.merit; });
        if (m_peaks.size() > kept) {
            m_peaks.resize(kept);
            m_floor = std::max(m_floor, static_cast<int>(m_peaks.back().merit));
        }
    }

    int m_level;
    cv::Point2f m_anchor;
    const Expectation& m_expectation;
    std::vector<Peak> m_peaks;
    int m_floor = 0;
};

} // namespace

std::vector<Pose> searchCoarsely(const cv::Mat& picture, const EdgeLevel& edges, double angleRange,
                                 const Expectation& expectation, const cv::Rect2d& centres, double leastShare,
                                 Probing probing)
{
    const Probes probes(edges, probing);
    const bool screened = probes.points.size() > screeningProbes;
    const auto least = static_cast<short>(screened ? cvRound(leastShare * screeningProbes * fullAgreement) : 0);
    const int margin = cvCeil(probes.radius);
    // The pixels that the probes are counted from, for every centre and angle, and the columns that they reach.
    const double anchorReach = cv::norm(probes.anchor) + 1;
    const cv::Point2d nearest = toLevel(centres.tl(), edges.level), furthest = toLevel(centres.br(), edges.level);
    const cv::Rect places = cv::Rect(cv::Point(cvFloor(nearest.x - anchorReach), cvFloor(nearest.y - anchorReach)),
                                     cv::Point(cvCeil(furthest.x + anchorReach), cvCeil(furthest.y + anchorReach))) &
                            cv::Rect({}, picture.size());
    if (places.empty())
        return {};
    const int left = std::max(places.x - margin - 1, 0);
    const cv::Mat reached = picture.colRange(left, std::min(places.br().x + margin + 1, picture.cols));

    constexpr double outerStride = 1.3; // pixels that the outer probes move from one angle to the next
    const int angleSteps = cvCeil(angleRange * probes.usualRadius / outerStride);
    const double angleStep = angleSteps > 0 ? angleRange / angleSteps : 0;

    // A small model is searched in a large picture. Bands keep its maps small enough for the cache.
    const int bandRows = std::max(2 * margin, 100'000 / reached.cols);
    PeakList peaks(edges.level, probes.anchor, expectation);
    for (int top = places.y; top < places.br().y; top += bandRows) {
        const cv::Range rows(top, std::min(top + bandRows, places.br().y));
        const AgreementMaps maps(reached, rows, margin, edges.noise);
        cv::Mat_<short> scores(rows.size(), static_cast<int>(cv::alignSize(places.width, chunk)));
        cv::Mat_<short> highs(rows.size(), scores.cols / chunk);
        for (int step = -angleSteps; step <= angleSteps; ++step) {
            maps.score(probes.offsets(maps, step * angleStep), places.x - left, least, scores, highs);
            peaks.collect(scores.colRange(0, places.width), highs, {places.x, top}, step * angleStep);
        }
    }
    return peaks.best(angleStep);
}

} // namespace vision
