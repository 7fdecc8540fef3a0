/*
 * Reduces one pyramid level to a short ranked list of edge points. The finder measures gradient
 * peaks and keeps the sharpest of each orientation in each grid cell, every orientation's list is
 * then thinned so that its first entries lie far apart, and the lists are merged in turns and
 * packed into registers. The limits on gradient, sharpness and crowding scale with the level's
 * noise. Ranking must come before merging, because callers may use only the first points.
 */
#include "vision/shape/edges.h"

#include "vision/shape/pyramid.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <array>
#include <optional>

namespace vision {
namespace {

// Caps a level's points. One orientation may fill only half, so a picture of nothing but parallel
// lines yields at most 192.
constexpr size_t mostPoints = 384;
// A sharpness reading reaches 1.5 + 0.5 = 2 pixels along the normal, which this margin keeps
// inside the padded picture.
constexpr int border = 2;

constexpr float leastSharpness = 4.5F; // times the noise

// The squared Sobel gradient that noise alone reaches at about one of so many pixels.
float strengthOfNoise(float noise, size_t pixels)
{
    // The squares of the Sobel weights add up to 1 + 4 + 1 + 1 + 4 + 1.
    constexpr float sobelVariance = 12;
    // The squared length of two independent Gaussian components is exponentially distributed,
    // hence the logarithm. Noise 2 over 10,000 pixels gives 24 * 4 * 9.21, about 884, a gradient
    // of some 30.
    return 2 * sobelVariance * noise * noise * std::log(static_cast<float>(pixels));
}

class EdgeFinder {
public:
    EdgeFinder(const cv::Mat& picture, const cv::Mat& counted, cv::Point2f centre, float noise)
        : m_centre(centre), m_noise(noise), m_leastStrength(strengthOfNoise(noise, picture.total()))
    {
        // Interpolation also reads the pixel to the right and below, so one extra column and row
        // suffice, and coordinates stay those of the picture.
        cv::copyMakeBorder(picture, m_padded, 0, 1, 0, 1, cv::BORDER_REPLICATE | cv::BORDER_ISOLATED);
        cv::spatialGradient(m_padded, m_across, m_down);

        const cv::Rect inner(border, border, picture.cols - 2 * border, picture.rows - 2 * border);
        cv::Mat clearOfMask;
        // Erosion by the default 3x3 element leaves pixels whose whole Sobel neighbourhood is
        // counted; otherwise the rim of the mask could pass for an edge.
        cv::erode(counted > 200, clearOfMask, cv::Mat());
        m_usable = cv::Mat::zeros(picture.size(), CV_8U);
        clearOfMask(inner).copyTo(m_usable(inner));
    }

    // The sharpest edge of each orientation in each cell of a grid, which keeps the lists short.
    std::array<std::vector<EdgePoint>, orientations> find() const
    {
        const cv::Rect extent = cv::boundingRect(m_usable);
        // The cell grows with the usable area, not the picture: 360 x 360 usable pixels give 1 + 5
        // = 6 pixels a side.
        const int cell = 1 + static_cast<int>(std::sqrt(cv::countNonZero(m_usable)) / 72);
        std::array<std::vector<EdgePoint>, orientations> edges;
        for (int y = extent.y; y < extent.br().y; y += cell) {
            for (int x = extent.x; x < extent.br().x; x += cell) {
                const std::array<EdgePoint, orientations> best = sharpestIn(cv::Rect(x, y, cell, cell) & extent);
                for (int i = 0; i < orientations; ++i)
                    if (best[i].sharpness > 0)
                        edges[i].push_back(best[i]);
            }
        }
        return edges;
    }

private:
    cv::Point2f gradient(cv::Point at) const { return cv::Point2f(m_across(at), m_down(at)); }
    float strength(cv::Point at) const { return gradient(at).dot(gradient(at)); }

    std::array<EdgePoint, orientations> sharpestIn(cv::Rect cell) const
    {
        // The neighbour along the normal, indexed as orientationOf numbers them. A gradient of -10
        // across and 10 down lies at 135 degrees, orientation 3, so its step is (-1, 1). Opposite
        // directions share an entry, as both sides are compared.
        const cv::Point steps[orientations] = {{1, 0}, {1, 1}, {0, 1}, {-1, 1}};
        std::array<EdgePoint, orientations> best{};
        for (cv::Point at = cell.tl(); at.y < cell.br().y; ++at.y) {
            for (at.x = cell.x; at.x < cell.br().x; ++at.x) {
                const float here = strength(at);
                if (here < m_leastStrength || !m_usable(at))
                    continue;
                const int orientation = orientationOf(m_down(at), m_across(at));
                // Only a peak across the edge goes on to the costlier measurement. Equal
                // neighbours both pass, so an edge midway between two pixels isn't lost.
                if (here < strength(at + steps[orientation]) || here < strength(at - steps[orientation]))
                    continue;
                if (const std::optional<EdgePoint> edge = measure(at);
                    edge && edge->sharpness > best[orientation].sharpness)
                    best[orientation] = *edge;
            }
        }
        return best;
    }

    // Nothing where the grey merely slopes: shading has a direction but no place.
    std::optional<EdgePoint> measure(cv::Point pixel) const
    {
        const cv::Point2f at = pixel;
        const cv::Point2f normal = gradient(pixel) / std::sqrt(strength(pixel));
        const CrossSection section = crossSection(m_padded, at, normal);
        const float sharpness = sharpnessAt(m_padded, at, normal);
        // An even slope has no bend, so its sharpness is near zero and it fails here. The second
        // test keeps the rise positive and large enough to divide by in the phase: sharpness 40
        // needs a rise of at least 10.
        if (sharpness < leastSharpness * m_noise || section.rise < sharpness / 4)
            return std::nullopt;

        constexpr float samplingError = 0.12F;
        // With noise 2 and sharpness 30 this is 0.2 pixels, and the variance 0.04 + 0.0144 =
        // 0.0544. The sampling term keeps even the sharpest edge from claiming perfect accuracy.
        const float noiseError = 3 * m_noise / sharpness;
        const float variance = noiseError * noiseError + samplingError * samplingError;
        EdgePoint point{at - m_centre, normal, section.grey, section.rise, section.phase(), sharpness, variance, false};
        point.crowded = isCrowded(at, normal);
        return point;
    }

    // Whether the greys across the edge, as far as a blur of a pixel or so mixes them in, turn back somewhere: another
    // edge lies that close. Out of focus, the two run into each other, and the phase no longer tells where this one is.
    bool isCrowded(cv::Point2f at, cv::Point2f normal) const
    {
        constexpr float reach = 3.5F, step = 0.5F; // pixels either way
        const cv::Rect2f inside(0, 0, m_padded.cols - 1, m_padded.rows - 1);
        float lightest = -FLT_MAX;
        // Walks from dark to light, where greys should only climb. With noise 2, a fall from 120
        // to 115 exceeds the allowed 4 and means crowded; 117 would pass.
        for (float across = -reach; across <= reach; across += step) {
            const cv::Point2f there = at + normal * across;
            if (!inside.contains(there))
                continue;
            const float grey = greyAt(m_padded, there);
            if (grey < lightest - 2 * m_noise)
                return true;
            lightest = std::max(lightest, grey);
        }
        return false;
    }

    cv::Mat m_padded;
    cv::Mat_<short> m_across;
    cv::Mat_<short> m_down;
    cv::Mat_<uchar> m_usable;
    cv::Point2f m_centre;
    float m_noise;
    float m_leastStrength;
};

// Takes the sharpest edges that keep their distance from each other, then again and again with less distance.
std::vector<EdgePoint> spreadOut(std::vector<EdgePoint> edges, float distance)
{
    std::stable_sort(edges.begin(), edges.end(),
                     [](const EdgePoint& a, const EdgePoint& b) { return a.sharpness > b.sharpness; });
    // A taken edge gets clearance 0 from itself, so later rounds can't take it again.
    std::vector<float> clearance(edges.size(), FLT_MAX); // squared, from the nearest edge taken
    std::vector<EdgePoint> taken;
    // A 400 x 400 picture starts at 100 pixels, then 80, then 64. Early picks are therefore the
    // most widely spaced, which keeps any leading part of the list spread out.
    for (; distance > 0.7F; distance *= 0.8F) {
        for (size_t i = 0; i < edges.size() && taken.size() < mostPoints / 2; ++i) {
            if (clearance[i] < distance * distance)
                continue;
            taken.push_back(edges[i]);
            for (size_t other = 0; other < edges.size(); ++other) {
                const cv::Point2f gap = edges[other].offset - edges[i].offset;
                clearance[other] = std::min(clearance[other], gap.dot(gap));
            }
        }
    }
    return taken;
}

} // namespace

std::vector<FourPoints> inFours(const std::vector<EdgePoint>& points, size_t stride)
{
    constexpr int lanes = Fours::nlanes, fields = 9;
    std::vector<FourPoints> result;
    // The stride must be at least 1, or the loop never advances. Ten points at stride 3 give one
    // group: 0, 3, 6 and 9.
    for (size_t first = 0; first < points.size(); first += lanes * stride) {
        float values[fields][lanes] = {};
        int count = 0, held[lanes] = {}, crowded[lanes] = {};
        for (size_t i = first; i < points.size() && count < lanes; i += stride, ++count) {
            const EdgePoint& point = points[i];
            const float of[fields] = {point.offset.x, point.offset.y, point.normal.x,  point.normal.y, point.grey,
                                      point.rise,     point.phase,    point.sharpness, point.variance};
            for (int field = 0; field < fields; ++field)
                values[field][count] = of[field];
            // An integer -1 has all bits set, which becomes the lane mask once reinterpreted as
            // floats.
            held[count] = -1;
            crowded[count] = point.crowded ? -1 : 0;
        }
        const auto field = [&](int index) { return cv::v_load(values[index]); };
        const auto mask = [](const int* flags) { return cv::v_reinterpret_as_f32(cv::v_load(flags)); };
        // The indices follow the order of the array filled above, and both must match the members
        // of FourPoints.
        result.push_back({field(0), field(1), field(2), field(3), field(4), field(5), field(6), field(7), field(8),
                          count, mask(held), mask(crowded)});
    }
    return result;
}

EdgeLevel pickEdges(const cv::Mat& picture, const cv::Mat& counted, int level, cv::Point2d centre, float noise)
{
    EdgeLevel result{level, noiseAt(level, noise), {}, {}};
    // Nothing would remain inside the border, so the level keeps its noise but has no points.
    if (std::min(picture.rows, picture.cols) <= 2 * border)
        return result;

    std::vector<std::vector<EdgePoint>> lists;
    for (std::vector<EdgePoint>& edges : EdgeFinder(picture, counted, toLevel(centre, level), result.noise).find())
        lists.push_back(spreadOut(std::move(edges), std::sqrt(picture.total()) / 4));

    // The orientations take turns, or long parallel lines would drown the few edges that fix the place along them.
    for (size_t rank = 0; rank < mostPoints; ++rank)
        for (const std::vector<EdgePoint>& list : lists)
            if (rank < list.size() && result.points.size() < mostPoints)
                result.points.push_back(list[rank]);
    result.fours = inFours(result.points);
    return result;
}

} // namespace vision
