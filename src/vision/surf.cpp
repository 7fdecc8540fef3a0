#include "vision/surf.h"

#include "vision/pictures.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <vector>

// Crop and template are shrunk and smoothed until noise hardly matters, laid on each other, and compared in two ways:
// in their structure and in their tone. Each little cell has one vote however strong its edges are, so the outline
// that a cavity shares with its part cannot outvote what differs inside it.

namespace {

using Picture = cv::Mat_<float>;

constexpr int shiftPlay = 4; // in pixels of the crop
// Below this in either direction the rim that a shift spoils leaves so little that even an inverted crop may agree.
constexpr int smallestSide = 20;
constexpr double lightPlay = 1.25;
constexpr int cellSize = 4;

struct View {
    cv::Mat full;
    Picture small;
};

// The first halving comes early, since it calms noise and ragged edges; the others would cost detail.
int halvingsFor(cv::Size size)
{
    constexpr int mostUnhalvedArea = 64 * 64, mostArea = 110 * 110;
    int halvings = 0;
    for (; size.area() > (halvings ? mostArea : mostUnhalvedArea) && std::min(size.width, size.height) >= 16; size /= 2)
        ++halvings;
    return halvings;
}

Picture shrunk(const cv::Mat& picture, int halvings)
{
    Picture result;
    picture.convertTo(result, CV_32F);
    for (int i = 0; i < halvings; ++i)
        cv::pyrDown(Picture(result), result);
    cv::GaussianBlur(result, result, {5, 5}, 1);
    return result;
}

Picture shifted(const Picture& picture, cv::Point2f shift)
{
    Picture result;
    cv::getRectSubPix(picture, picture.size(), cv::Point2f(picture.cols - 1, picture.rows - 1) / 2 + shift, result);
    return result;
}

// Calls `visit` with the place, the weight and both pictures' slopes at every pixel that has all its neighbours.
template <typename Visit>
void forEachSlope(const Picture& first, const Picture& second, const Picture& weights, Visit visit)
{
    const auto slope = [](const Picture& picture, int x, int y) {
        return cv::Point2f(picture(y, x + 1) - picture(y, x - 1), picture(y + 1, x) - picture(y - 1, x));
    };
    for (int y = 1; y < weights.rows - 1; ++y)
        for (int x = 1; x < weights.cols - 1; ++x)
            visit(x, y, weights(y, x), slope(first, x, y), slope(second, x, y));
}

float misfit(const Picture& expected, const Picture& seen, const Picture& weights)
{
    Picture columns(1, weights.cols, 0.F); // a sum per column lets the loop be vectorised
    forEachSlope(expected, seen, weights, [sums = columns[0]](int x, int, float weight, cv::Point2f a, cv::Point2f b) {
        sums[x] += weight * (a - b).dot(a - b);
    });
    return static_cast<float>(cv::sum(columns)[0]);
}

// The shift that lays the crop on the template: every whole one within reach is tried, then ever finer steps.
cv::Point2f bestShift(const Picture& expected, const Picture& seen, const Picture& weights, int reach)
{
    cv::Point2f best;
    float least = misfit(expected, seen, weights);
    const auto attempt = [&](cv::Point2f shift) {
        if (const float tried = misfit(expected, shifted(seen, shift), weights); tried < least) {
            least = tried;
            best = shift;
        }
    };
    for (int down = -reach; down <= reach; ++down)
        for (int across = -reach; across <= reach; ++across)
            attempt(cv::Point2f(across, down));
    for (const float step : {0.5F, 0.25F, 0.125F})
        for (const cv::Point2f direction : {cv::Point2f(1, 0), {-1, 0}, {0, 1}, {0, -1}})
            attempt(best + direction * step);
    return best;
}

// How much lighter the crop is, as far as light can explain it: the greatest gain that does not make the template
// lighter than the crop, once both have lost what either has burnt out.
double gainBetween(const Picture& taught, const Picture& seen, const Picture& weights)
{
    constexpr double doubt = 0.25; // grey levels
    const double limit = doubt * cv::sum(weights)[0];
    double low = 1 / lightPlay, high = lightPlay;
    Picture relit, clipped;
    while (high - low > 0.002) {
        const double gain = (low + high) / 2;
        cv::min(taught, 255 / gain, relit);
        cv::min(seen, 255 * gain, clipped);
        (gain * relit.dot(weights) - clipped.dot(weights) > limit ? high : low) = gain;
    }
    return low;
}

// The share of the votes that are against, as the root mean square over neighbourhoods. A poor fit is wrong a little
// everywhere, but another part is altogether wrong somewhere, and that must not be thinned out by all that agrees.
double pooled(const Picture& against, const Picture& votes)
{
    const cv::Size neighbourhood(3, 3);
    Picture nearAgainst, nearVotes;
    cv::blur(against, nearAgainst, neighbourhood);
    cv::blur(votes, nearVotes, neighbourhood);
    const double all = cv::sum(votes)[0];
    const Picture shares = nearAgainst / cv::max(nearVotes, 1e-6);
    return all > 0 ? std::sqrt(shares.mul(shares).dot(votes) / all) : 0;
}

// The share of the structure in either picture that the other lacks. `noise` is the squared slope that noise may have.
double structureMismatch(const Picture& expected, const Picture& seen, const Picture& weights, float noise)
{
    struct Cell {
        float weight = 0, energy = 0, difference = 0;
    };
    const int cellsAcross = weights.cols / cellSize + 1, cellsDown = weights.rows / cellSize + 1;
    std::vector<Cell> cells(cellsAcross * cellsDown);
    forEachSlope(expected, seen, weights, [&](int x, int y, float weight, cv::Point2f a, cv::Point2f b) {
        Cell& cell = cells[y / cellSize * cellsAcross + x / cellSize];
        cell.weight += weight;
        cell.energy += weight * (a.dot(a) + b.dot(b));
        cell.difference += weight * (a - b).dot(a - b);
    });

    constexpr float clearStructure = 8; // times the noise; such a cell has half a vote
    constexpr float plainVote = 0.01F;  // two plain pictures agree
    Picture votes(cellsDown, cellsAcross, 0.F), against = votes.clone();
    for (int i = 0; i < cellsDown * cellsAcross; ++i) {
        const Cell& cell = cells[i];
        if (cell.weight <= 0)
            continue;
        const float floor = noise * cell.weight;
        const float scale = cell.weight / (cell.energy + clearStructure * floor);
        votes(i) = scale * cell.energy + plainVote * cell.weight;
        const float excused = 1.5F * floor + 0.03F * cell.energy; // among so many cells, some are unlucky
        against(i) = scale * std::clamp(cell.difference - excused, 0.F, cell.energy);
    }
    return pooled(against, votes);
}

// The share of the region whose grey is clearly another.
double toneMismatch(const Picture& expected, const Picture& seen, const Picture& weights, double gain)
{
    // Stray light adds to every grey alike instead of multiplying it.
    const double area = cv::sum(weights)[0];
    const double mean = expected.dot(weights) / area;
    const Picture tolerated = 8 + 0.08 * expected + 0.5 * std::abs(gain - 1) * cv::abs(expected - mean);
    const Picture excess = cv::abs(seen - expected) / tolerated - 1;
    return Picture(cv::min(cv::max(excess, 0), 1)).dot(weights) / area;
}

} // namespace

struct SURF::Model {
    cv::Size size;
    cv::Mat counted;
    bool tooSmall = false;
    int halvings = 0;
    float sensorNoise = 0;
    Picture coverage; // how much of each working pixel is counted
    std::vector<View> templates;
    Picture weights; // empty until trained

    Picture prepared(const cv::Mat& crop) const;
    float similarity(const View& taught, const View& seen) const;
};

// What the mask hides must not be smeared into what it shows.
Picture SURF::Model::prepared(const cv::Mat& crop) const
{
    cv::Mat shown;
    cv::bitwise_and(crop, counted, shown);
    return shrunk(shown, halvings) / cv::max(coverage, 1e-3);
}

float SURF::Model::similarity(const View& taught, const View& seen) const
{
    const int reduction = 1 << halvings;
    const int reach = (shiftPlay + reduction - 1) / reduction;
    const Picture roughlyRelit = cv::min(taught.small * gainBetween(taught.small, seen.small, weights), 255);
    const cv::Point2f shift = bestShift(roughlyRelit, seen.small, weights, reach);
    const double gain = gainBetween(taught.small, shifted(seen.small, shift), weights);

    // What is burnt out in the lighter picture is taken from the darker one too, before smoothing can spread it.
    const Picture expected = prepared(taught.full * gain);
    const Picture aligned = shifted(prepared(cv::min(seen.full, 255 * gain)), shift);

    const double relitNoise = sensorNoise * std::max(gain, 1.0) / reduction;
    const auto noise = static_cast<float>(0.05 + 0.7 * relitNoise * relitNoise);
    const Picture shared = cv::min(weights, shifted(weights, shift));
    if (cv::countNonZero(shared) == 0)
        return 0;
    const double agreement =
        (1 - structureMismatch(expected, aligned, shared, noise)) * (1 - toneMismatch(expected, aligned, shared, gain));
    return static_cast<float>(100 * std::pow(agreement, 4));
}

SURF::SURF() = default;
SURF::~SURF() = default;
SURF::SURF(SURF&&) noexcept = default;
SURF& SURF::operator=(SURF&&) noexcept = default;

void SURF::Create(int width, int height, const cv::Mat& mask)
{
    Clear();
    const cv::Size size(width, height);
    if (size.empty() || !vision::maskFits(mask, size))
        return;
    m_model = std::make_unique<Model>();
    m_model->size = size;
    m_model->counted = mask.clone();
    const cv::Rect extent = cv::boundingRect(vision::countedPixels(mask, size));
    m_model->tooSmall = std::min(extent.width, extent.height) < smallestSide;
}

void SURF::AddTemp(const cv::Mat& image, int, int, int)
{
    if (!m_model || !vision::isGrey(image, m_model->size))
        return;
    Model& model = *m_model;
    if (model.templates.empty()) {
        model.counted = vision::countedPixels(model.counted, model.size);
        model.sensorNoise = vision::estimateNoise(image);
        model.halvings = halvingsFor(model.size);
        model.coverage = shrunk(model.counted, model.halvings) / 255;
    }
    model.templates.push_back({image.clone(), model.prepared(image)});
}

void SURF::Train(int, int, int, int)
{
    if (!m_model || m_model->templates.empty() || m_model->tooSmall)
        return;

    // A shifted crop shows other things along the rim of the mask and of the picture, so the rim counts for little.
    const int rim = (shiftPlay >> m_model->halvings) + 1;
    Picture depth;
    cv::blur(m_model->coverage, depth, {2 * rim + 1, 2 * rim + 1}, {-1, -1}, cv::BORDER_CONSTANT);
    cv::normalize(depth.mul(m_model->coverage), depth, 1, 0, cv::NORM_INF);
    cv::pow(depth, 16, m_model->weights);
    m_model->weights.setTo(0, m_model->weights < 0.01);
}

bool SURF::IsValid() const
{
    return m_model && !m_model->weights.empty();
}

bool SURF::IsTooSmall() const
{
    return m_model && m_model->tooSmall;
}

void SURF::Clear()
{
    m_model.reset();
}

float SURF::Match(cv::Mat& crop, cv::Mat&) const
{
    if (!IsValid() || !vision::isGrey(crop, m_model->size))
        return 0;
    const View seen{crop, m_model->prepared(crop)};
    float best = 0;
    for (const View& taught : m_model->templates)
        best = std::max(best, m_model->similarity(taught, seen));
    return best;
}
