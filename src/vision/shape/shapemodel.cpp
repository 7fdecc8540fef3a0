#include "vision/shape/shapemodel.h"

#include "vision/pictures.h"
#include "vision/shape/coarsesearch.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>

namespace vision {
namespace {

constexpr int leastSearchArea = 24 * 24; // of the model, in pixels of the level at which it is searched
constexpr size_t leastSearchPoints = 24;
constexpr size_t leastPoints = 16;
constexpr size_t plentyOfPoints = 128;
constexpr double convincingCredibility = 0.75;
constexpr size_t mostSecondSearchArea = 400'000; // of the picture, in pixels of that level
constexpr double rivalShare = 0.75;              // a fit is followed further if it has this share of the best merit

int coarsestLevelFor(cv::Size extent)
{
    int level = 0;
    for (; level < Pyramid::coarsestLevel && (extent / 2).area() >= leastSearchArea; extent /= 2)
        ++level;
    return level;
}

// Noise on a shaded surface passes for faint edges, so it takes some clear ones, and not all of them parallel.
bool fixesPlace(const EdgeLevel& edges)
{
    constexpr float clearContrast = 6; // times the noise
    constexpr int leastClearPoints = 8;
    int clearPoints = 0;
    cv::Point2f doubled; // doubling the angles makes opposite normals alike and crossing ones cancel
    for (const EdgePoint& point : edges.points) {
        if (std::min(point.rise, point.sharpness) < clearContrast * edges.noise)
            continue;
        const cv::Point2f n = point.normal;
        doubled += cv::Point2f(n.x * n.x - n.y * n.y, 2 * n.x * n.y);
        ++clearPoints;
    }
    return clearPoints >= leastClearPoints && cv::norm(doubled) < 0.97 * clearPoints;
}

// Keeps the best few, and of several that have settled on the same place only one.
void weedOut(std::vector<Fit>& fits, size_t most, const Expectation& expectation, double samePlace, double sameAngle)
{
    const auto merit = [&](const Fit& fit) { return fit.credibility() * expectation.plausibility(fit.pose()); };
    std::stable_sort(fits.begin(), fits.end(), [&](const Fit& a, const Fit& b) { return merit(a) > merit(b); });

    std::vector<Fit> kept;
    for (const Fit& fit : fits) {
        const auto isSame = [&](const Fit& other) {
            return cv::norm(fit.pose().centre - other.pose().centre) < samePlace &&
                   std::abs(wrapped(fit.pose().angle - other.pose().angle)) < sameAngle;
        };
        if (kept.size() < most && merit(fit) >= rivalShare * merit(fits.front()) &&
            std::none_of(kept.begin(), kept.end(), isSame))
            kept.push_back(fit);
    }
    fits = std::move(kept);
}

} // namespace

ShapeModel::ShapeModel(const cv::Mat& picture, const cv::Mat& counted, double angleRange)
    : m_size(picture.size()), m_angleRange(angleRange)
{
    const cv::Point2d centre = cv::Point(m_size / 2);
    const float noise = estimateNoise(picture);
    Pyramid pictures(picture), masks(counted);
    for (int level = coarsestLevelFor(cv::boundingRect(counted).size()); level >= 0; --level) {
        EdgeLevel edges = pickEdges(pictures.level(level), masks.level(level), level, centre, noise);
        if (edges.points.size() >= (m_levels.empty() && level > 0 ? leastSearchPoints : leastPoints))
            m_levels.push_back(std::move(edges));
    }

    if (!canBePlaced())
        return;

    // Plenty of sharp edges give an exact place by themselves. Level 1, which is dear to make of a frame, then adds
    // nothing to two coarser ones.
    const bool sharp = m_levels.back().level == 0 && m_levels.back().points.size() >= plentyOfPoints;
    if (!sharp)
        m_surface.emplace(pictures, masks, centre, noise);
    else if (m_levels.size() >= 4 && m_levels.end()[-2].level == 1)
        m_levels.erase(m_levels.end() - 2);
}

bool ShapeModel::canBePlaced() const
{
    return std::any_of(m_levels.begin(), m_levels.end(), fixesPlace);
}

std::optional<Fit> ShapeModel::find(const cv::Mat& picture, const Expectation& expectation) const
{
    Pyramid pyramid(picture);
    std::vector<Fit> fits = descend(pyramid, 0, expectation);

    // With much of it covered, a model may not stand out at its coarsest level. The next one is worth its price then.
    const bool convincing = !fits.empty() && fits.front().credibility() >= convincingCredibility;
    if (!convincing && m_levels.size() > 1 && picture.total() >> 2 * m_levels[1].level <= mostSecondSearchArea) {
        for (const Fit& fit : descend(pyramid, 1, expectation))
            fits.push_back(fit);
        weedOut(fits, 1, expectation, 0, 0);
    }
    if (fits.empty())
        return std::nullopt;

    if (m_surface)
        fits.front().polish(pyramid.level(m_surface->level()), *m_surface);
    return fits.front();
}

std::vector<Fit> ShapeModel::descend(Pyramid& pyramid, size_t first, const Expectation& expectation) const
{
    const EdgeLevel& searched = m_levels[first];
    std::vector<Fit> fits;
    for (const Pose& pose : searchCoarsely(pyramid.level(searched.level), searched, m_angleRange, expectation))
        fits.emplace_back(pose, m_angleRange);

    size_t most = 24;
    for (auto edges = m_levels.begin() + first; edges != m_levels.end(); ++edges) {
        for (Fit& fit : fits)
            fit.refine(pyramid.level(edges->level), *edges);
        const double pixel = 1 << edges->level;
        weedOut(fits, most, expectation, pixel / 2, pixel / std::max(m_size.width, m_size.height));
        most = std::max<size_t>(most / 2, 4);
    }
    return fits;
}

} // namespace vision
