#include "vision/shape/shapemodel.h"

#include "vision/pictures.h"
#include "vision/shape/coarsesearch.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <functional>

namespace vision {
namespace {

constexpr int leastSearchArea = 24 * 24; // of the model, in pixels of the level at which it is searched
constexpr size_t leastSearchPoints = 24;
constexpr size_t leastPoints = 16;
constexpr size_t plentyOfPoints = 128;
constexpr double convincingCredibility = 0.75;
constexpr double rivalShare = 0.75; // a fit is followed further if it has this share of the best merit
constexpr size_t mostFinalists = 4;
constexpr double remoteEvidence = 0.75; // the share of its points that a remote place must show
constexpr double clearAgreement = 0.4;  // that the first points reach at the coarsest level where most of it shows
constexpr double nearCredibility = 0.5; // of a place near the taught one that rules out remote ones
constexpr double onePlace = 3;          // pixels between fits that stand for the same place
constexpr size_t coarseSurfacePixels = 1000;
constexpr size_t mostLikerPlaces = 2; // that the coarse surface adds to a close race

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
    double ifParallel = 0;
    for (const EdgePoint& point : edges.points) {
        if (std::min(point.rise, point.sharpness) < clearContrast * edges.noise)
            continue;
        const cv::Point2f n = point.normal;
        doubled += cv::Point2f(n.x * n.x - n.y * n.y, 2 * n.x * n.y);
        ifParallel += 0.99 - 4 * std::pow(edges.noise / point.rise, 2); // noise scatters a faint edge's normals
        ++clearPoints;
    }
    return clearPoints >= leastClearPoints && cv::norm(doubled) < ifParallel;
}

// A round mark fixes a place but not an angle: turning about its middle changes nothing that an edge could tell. With
// the place left free to follow, the edges of one level at least must fix the angle to within a tenth of a degree, or
// the model may not turn.
bool fixesAngle(const std::vector<EdgeLevel>& levels)
{
    constexpr double angleSpread = 0.1 * CV_PI / 180;
    return std::any_of(levels.begin(), levels.end(), [](const EdgeLevel& edges) {
        Pull pull;
        for (const EdgePoint& point : edges.points)
            pull.add(edges.level, point.offset, point.normal, 0, 1 / point.variance);
        const cv::Matx22d place = pull.certainty.get_minor<2, 2>(0, 0);
        const cv::Vec2d shared(pull.certainty(0, 2), pull.certainty(1, 2));
        if (cv::determinant(place) <= 0)
            return false;
        const double angleCertainty = pull.certainty(2, 2) - shared.dot(place.solve(shared, cv::DECOMP_LU));
        return angleCertainty * angleSpread * angleSpread >= 1;
    });
}

double meritOf(const Fit& fit, const Expectation& expectation)
{
    return fit.credibility() * expectation.plausibility(fit.pose());
}

// Where a place near the taught one shows this much of the model, no remote place is trusted.
bool rulesOutRemotePlaces(const Fit& fit, const Expectation& expectation)
{
    return !expectation.isRemote(fit.pose()) && fit.credibility() >= nearCredibility;
}

// Within a few pixels, and turned by no more than moves its rim so far.
bool isSamePlace(const Pose& pose, const Pose& other, cv::Size size)
{
    const double radius = std::hypot(size.width, size.height) / 2;
    return cv::norm(pose.centre - other.centre) <= onePlace &&
           std::abs(wrapped(pose.angle - other.angle)) * radius <= onePlace;
}

bool isBeyondDoubt(const Fit& fit, double pixels)
{
    return fit.credibility() >= convincingCredibility && fit.isSureTo(pixels);
}

// Keeps the best few, and of several that have settled on the same place only one. The best near the taught place
// stays too, however poor: a large part over the model may leave little of it to be seen there. Along a run of
// look-alikes the edges may fit every one of them better than the model's own place, and the best few may all be of
// the run. The finalists are weighed by their surface as well, so where `likeness` (0..1) is given, the one left out
// that it makes likelier than every one kept stays too.
void weedOut(std::vector<Fit>& fits, size_t most, const Expectation& expectation, double samePlace, double sameAngle,
             const std::function<double(const Fit&)>& likeness = {})
{
    const auto merit = [&](const Fit& fit) { return meritOf(fit, expectation); };
    std::stable_sort(fits.begin(), fits.end(), [&](const Fit& a, const Fit& b) { return merit(a) > merit(b); });

    std::vector<Fit> kept;
    const auto isKept = [&](const Fit& fit) {
        const auto isSame = [&](const Fit& other) {
            return cv::norm(fit.pose().centre - other.pose().centre) < samePlace &&
                   std::abs(wrapped(fit.pose().angle - other.pose().angle)) < sameAngle;
        };
        return std::any_of(kept.begin(), kept.end(), isSame);
    };
    for (const Fit& fit : fits) {
        if (kept.size() < most && merit(fit) >= rivalShare * merit(fits.front()) && !isKept(fit))
            kept.push_back(fit);
    }
    const auto nearest =
        std::find_if(fits.begin(), fits.end(), [&](const Fit& fit) { return !expectation.isRemote(fit.pose()); });
    if (nearest != fits.end() && !isKept(*nearest))
        kept.push_back(*nearest);
    if (likeness && !kept.empty()) {
        const auto liked = [&](const Fit& fit) { return merit(fit) * std::pow(likeness(fit), 3); };
        double keptBest = 0;
        for (const Fit& fit : kept)
            keptBest = std::max(keptBest, liked(fit));
        const Fit* best = nullptr;
        double bestLiked = keptBest;
        for (const Fit& fit : fits) {
            // The surface can only take from a fit's merit, so one that does not beat the best as it is cannot win.
            if (merit(fit) <= bestLiked || isKept(fit))
                continue;
            if (const double value = liked(fit); value > bestLiked) {
                best = &fit;
                bestLiked = value;
            }
        }
        if (best)
            kept.push_back(*best);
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

    m_sharp = m_levels.back().level == 0 && m_levels.back().points.size() >= plentyOfPoints;
    m_surface.emplace(pictures, masks, centre, noise);
    m_coarseSurface.emplace(pictures, masks, centre, noise, coarseSurfacePixels);
}

bool ShapeModel::canBePlaced() const
{
    return std::any_of(m_levels.begin(), m_levels.end(), fixesPlace) && (m_angleRange == 0 || fixesAngle(m_levels));
}

// A model that fits about as well somewhere else in its own picture, or a little off along its edges, is placed there
// as soon as a part covers or blurs it, and every region that it moves goes wrong with it. What counts as about as well
// is what the search itself follows as a rival.
bool ShapeModel::standsOutIn(const cv::Mat& surroundings, cv::Point2d home) const
{
    Pyramid pyramid(surroundings);
    const Expectation expectation{{home, home}};
    // The search lets each direction of the edges count about once, so that a line's many points cannot outweigh the
    // few that fix the place along it. Here they count as the model lists them, and a place slid along its lines
    // scores higher: the check is the stricter judge of look-alikes.
    // The surroundings are the template itself, as sharp as taught.
    std::vector<Fit> fits =
        descend(pyramid, 0, expectation, expectation.nearby(), 0, Probing::AsListed, Sharpness::AsTaught);

    // Started a little off, a model whose edges all run one way stays off.
    const auto refined = [&](cv::Point2d centre) {
        Fit fit(Pose{centre, 0}, m_angleRange);
        for (const EdgeLevel& edges : m_levels)
            fit.refine(pyramid.level(edges.level), edges, Sharpness::AsTaught);
        return fit;
    };
    constexpr int directions = 8;
    for (int i = 0; i < directions; ++i) {
        const double direction = CV_2PI * i / directions;
        fits.push_back(refined(home + 2 * onePlace * cv::Point2d(std::cos(direction), std::sin(direction))));
    }

    const Fit own = refined(home);
    const double radius = std::hypot(m_size.width, m_size.height) / 2;
    // A remote place has to show far more than the own one to win, and a twin cavity there does not.
    const auto isElsewhere = [&](const Fit& fit) {
        return !expectation.isRemote(fit.pose()) &&
               (cv::norm(fit.pose().centre - own.pose().centre) > onePlace ||
                std::abs(wrapped(fit.pose().angle - own.pose().angle)) * radius > onePlace);
    };
    // Weighed as the search weighs its finalists: twins whose edges agree may still differ in what lies between them.
    const cv::Mat& surfaceLevel = pyramid.level(m_surface->level());
    const auto merit = [&](const Fit& fit) {
        return fit.score() * std::pow(1 - m_surface->misfitAt(fit.pose(), surfaceLevel), 3);
    };
    const double ownMerit = merit(own);
    return std::none_of(fits.begin(), fits.end(),
                        [&](const Fit& fit) { return isElsewhere(fit) && merit(fit) >= rivalShare * ownMerit; });
}

std::optional<Fit> ShapeModel::find(const cv::Mat& picture, const Expectation& expectation) const
{
    // Nothing far away can beat a convincing fit near the taught place, nor any credible one that is close to it, so
    // most of a large picture is seldom needed.
    const double radius = std::hypot(m_size.width, m_size.height) / 2;
    const cv::Rect near = expectation.surroundings(radius) & cv::Rect({}, picture.size());
    if (near.empty() || 2 * static_cast<size_t>(near.area()) >= picture.total()) {
        Pyramid pyramid(picture);
        return chosen(candidates(pyramid, expectation, Sought::AnyPlace), pyramid, expectation);
    }

    Pyramid nearby(picture(near));
    const Expectation nearbyExpectation = expectation.movedBy(-near.tl());
    std::vector<Fit> nearFits = candidates(nearby, nearbyExpectation, Sought::PlausiblePlace);
    if (std::optional<Fit> fit = chosen(nearFits, nearby, nearbyExpectation)) {
        fit->moveBy(near.tl());
        if (meritOf(*fit, expectation) >= convincingCredibility || rulesOutRemotePlaces(*fit, expectation))
            return fit;
    }

    // Nothing credible lies near, so only a remote place that shows most of the model can win over the near ones.
    Pyramid pyramid(picture);
    std::vector<Fit> fits = candidates(pyramid, expectation, Sought::ClearPlace);
    for (Fit& fit : nearFits) {
        fit.moveBy(near.tl());
        fits.push_back(fit);
    }
    weedOut(fits, mostFinalists, expectation, 1, 0.01, coarseLikeness(pyramid));
    return chosen(fits, pyramid, expectation);
}

std::vector<Fit> ShapeModel::candidates(Pyramid& pyramid, const Expectation& expectation, Sought sought) const
{
    const cv::Rect2d everywhere({}, cv::Size2d(pyramid.level(0).size()));
    const bool clear = sought == Sought::ClearPlace;
    const cv::Rect2d centres = sought == Sought::PlausiblePlace ? expectation.plausible() : everywhere;
    std::vector<Fit> fits = descend(pyramid, 0, expectation, centres, clear ? clearAgreement : 0);
    // A remote place is trusted only where it shows most of the model, and then it stands out at the coarsest level.
    // So the next level is searched near the taught place only, whatever the size of the picture.
    if (!clear && isSecondSearchWorthwhile(fits, (expectation.nearby() & everywhere).area())) {
        for (const Fit& fit : descend(pyramid, 1, expectation, expectation.nearby()))
            fits.push_back(fit);
        weedOut(fits, mostFinalists, expectation, 1, 0.01, coarseLikeness(pyramid));
    }
    return fits;
}

std::optional<Fit> ShapeModel::chosen(const std::vector<Fit>& fits, Pyramid& pyramid,
                                      const Expectation& expectation) const
{
    if (fits.empty())
        return std::nullopt;

    // Blurring moves an edge whose two sides differ, and where such edges go round, a turned model's angle is off
    // however sure the edges are. A model that may not turn is spared the surface where plenty of sharp edges agree.
    Fit fit = likeliest(fits, pyramid, expectation);
    if (m_angleRange > 0 || !m_sharp || !isBeyondDoubt(fit, 0.2))
        fit.polish(pyramid.level(m_surface->level()), *m_surface);
    fit.weighSurface(m_surface->judged(fit.pose(), pyramid.level(m_surface->level())), pyramid, m_levels);
    return fit;
}

std::function<double(const Fit&)> ShapeModel::coarseLikeness(Pyramid& pyramid) const
{
    const cv::Mat& level = pyramid.level(m_coarseSurface->level());
    return [this, &level](const Fit& fit) { return 1 - m_coarseSurface->misfitAt(fit.pose(), level); };
}

Fit ShapeModel::drawnFrom(const Pose& start, Pyramid& pyramid) const
{
    Fit fit(start, m_angleRange);
    for (const EdgeLevel& edges : m_levels)
        fit.refine(pyramid.level(edges.level), edges);
    return fit;
}

// With much of it covered, a model may not stand out at its coarsest level. The next one is searched as well then,
// and the cheaper that is, the less doubt it takes.
bool ShapeModel::isSecondSearchWorthwhile(const std::vector<Fit>& fits, double searchedArea) const
{
    if (m_levels.size() < 2)
        return false;
    constexpr double flawlessCredibility = 0.85, anglesPerRadian = 40;
    constexpr double mostArea = 400'000; // in pixels of that level
    const double area = searchedArea / (1 << 2 * m_levels[1].level);
    const bool cheap = area * (1 + anglesPerRadian * m_angleRange) <= mostArea / 2;
    const double credibility = fits.empty() ? 0 : fits.front().credibility();
    return area <= mostArea && credibility < (cheap ? flawlessCredibility : convincingCredibility);
}

// Twin cavities, and places along a straight edge, have the same strong edges. They differ in what lies between them.
// A mould does not wander off, so a remote place is trusted only if it shows much of the model, and only if nothing
// near fits what it sees: with most of the model covered, a twin further on may show more than the model's own place.
Fit ShapeModel::likeliest(const std::vector<Fit>& finalists, Pyramid& pyramid, const Expectation& expectation) const
{
    if (finalists.size() == 1)
        return finalists.front();
    const bool isNear = std::any_of(finalists.begin(), finalists.end(),
                                    [&](const Fit& fit) { return rulesOutRemotePlaces(fit, expectation); });
    const auto isTrusted = [&](const Fit& fit) {
        return !expectation.isRemote(fit.pose()) || (!isNear && fit.score() >= remoteEvidence);
    };
    const bool anyTrusted = std::any_of(finalists.begin(), finalists.end(), isTrusted);
    std::vector<Fit> fits;
    std::vector<double> merits;
    const auto weigh = [&](const Fit& fit) {
        const double likeness = 1 - m_surface->misfitAt(fit.pose(), pyramid.level(m_surface->level()));
        fits.push_back(fit);
        merits.push_back(anyTrusted && !isTrusted(fit) ? -1 : meritOf(fit, expectation) * std::pow(likeness, 3));
    };
    const auto best = [&] {
        return static_cast<size_t>(std::max_element(merits.begin(), merits.end()) - merits.begin());
    };
    const auto rivalOf = [&](const Fit& chosen) {
        double rival = 0;
        for (size_t i = 0; i < fits.size(); ++i) {
            if (cv::norm(fits[i].pose().centre - chosen.pose().centre) > onePlace)
                rival = std::max(rival, merits[i]);
        }
        return rival;
    };
    for (const Fit& fit : finalists)
        weigh(fit);

    // Along faint lines, or a pattern that runs on, the edges find many places about as good, and the coarse levels
    // may not have singled out the right one at all. Where another place comes close, the places nearby where the
    // coarse surface fits better are tried as well, and the whole surface decides.
    if (const size_t first = best(); merits[first] > 0 && rivalOf(fits[first]) >= rivalShare * merits[first]) {
        const std::vector<Pose> places = m_coarseSurface->likerPlaces(pyramid.level(m_coarseSurface->level()),
                                                                      fits[first].pose(), expectation.nearby());
        for (size_t i = 0; i < std::min(places.size(), mostLikerPlaces); ++i) {
            // One whose edges fall short of the best merit cannot win, however like its surface.
            const Fit drawn = drawnFrom(places[i], pyramid);
            const auto isThere = [&](const Fit& fit) { return isSamePlace(fit.pose(), drawn.pose(), m_size); };
            if (!expectation.isRemote(drawn.pose()) && meritOf(drawn, expectation) > merits[first] &&
                std::none_of(fits.begin(), fits.end(), isThere))
                weigh(drawn);
        }
    }

    const size_t chosenIndex = best();
    Fit chosen = fits[chosenIndex];
    if (chosen.credibility() < nearCredibility) {
        // Little of the model is seen. If another place fits about as well, the place is a guess and scores low.
        const double rival = rivalOf(chosen);
        chosen.doubt(merits[chosenIndex] > 0 ? std::clamp(rival / merits[chosenIndex], 0.0, 1.0) : 1);
    }
    return chosen;
}

std::vector<Fit> ShapeModel::descend(Pyramid& pyramid, size_t first, const Expectation& expectation,
                                     const cv::Rect2d& centres, double leastShare, Probing probing,
                                     Sharpness sharpness) const
{
    const EdgeLevel& searched = m_levels[first];
    std::vector<Fit> fits;
    for (const Pose& pose : searchCoarsely(pyramid.level(searched.level), searched, m_angleRange, expectation, centres,
                                           leastShare, probing))
        fits.emplace_back(pose, m_angleRange);
    // A mould seldom moves by more than the coarsest pixel, so the taught place is always followed too.
    fits.emplace_back(Pose{expectation.homes[0], 0}, m_angleRange);
    if (expectation.homes[1] != expectation.homes[0])
        fits.emplace_back(Pose{expectation.homes[1], 0}, m_angleRange);

    size_t most = 24;
    for (auto edges = m_levels.begin() + first; edges != m_levels.end(); ++edges) {
        // Level 1 is dear to make of a frame, and adds nothing where two coarser ones have left no doubt.
        const auto isClear = [](const Fit& fit) { return isBeyondDoubt(fit, 0.5); };
        if (edges->level == 1 && m_sharp && m_levels.size() >= 4 && std::all_of(fits.begin(), fits.end(), isClear))
            continue;
        for (Fit& fit : fits)
            fit.refine(pyramid.level(edges->level), *edges, sharpness);
        const double pixel = 1 << edges->level;
        weedOut(fits, most, expectation, pixel / 2, pixel / std::max(m_size.width, m_size.height));
        most = std::max(most / 2, mostFinalists);
    }
    return fits;
}

} // namespace vision
