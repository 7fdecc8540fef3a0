#include "vision/surf.h"

#include "vision/pictures.h"

#include <opencv2/imgproc.hpp>

#include <cmath>
#include <vector>

// Crop and template are shrunk and smoothed until noise hardly matters, laid on each other, and compared in two ways:
// in their structure and in their tone. Each little cell has one vote however strong its edges are, so the outline
// that a cavity shares with its part cannot outvote what differs inside it.

namespace {

using Picture = cv::Mat_<float>;

constexpr int workingArea = 80 * 80; // pictures are halved until they are no larger
constexpr int shiftPlay = 4;         // in pixels of the crop
constexpr double lightPlay = 1.25;
constexpr int cellSize = 4;

struct View {
    cv::Mat full;
    Picture small;
};

int halvingsFor(cv::Size size)
{
    int halvings = 0;
    for (; size.area() > workingArea && std::min(size.width, size.height) >= 16; size /= 2)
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

// The shift that lays the crop on the template: every whole one within reach is tried, then ever finer ones.
cv::Point2f bestShift(const Picture& expected, const Picture& seen, const Picture& weights, int reach)
{
    cv::Point2f best;
    float least = misfit(expected, seen, weights);
    for (float step = 1; step > 0.1F; step /= 2, reach = 1) {
        const cv::Point2f around = best;
        for (int down = -reach; down <= reach; ++down) {
            for (int across = -reach; across <= reach; ++across) {
                const cv::Point2f shift = around + cv::Point2f(across, down) * step;
                const float tried = shift == around ? least : misfit(expected, shifted(seen, shift), weights);
                if (tried < least) {
                    least = tried;
                    best = shift;
                }
            }
        }
    }
    return best;
}

// How much lighter the crop is, as far as light can explain it.
double gainBetween(const Picture& taught, const Picture& seen, const Picture& weights)
{
    // Highlights that are burnt out say nothing about the light, unless there is nothing else.
    constexpr int burntOut = 240;
    Picture telling = 0.01 * weights;
    weights.copyTo(telling, cv::max(taught, seen) < burntOut);
    return std::clamp((seen.dot(telling) + 1) / (taught.dot(telling) + 1), 1 / lightPlay, lightPlay);
}

// The share of the structure in either picture that the other lacks. `noise` is the squared slope that noise may have.
double structureMismatch(const Picture& expected, const Picture& seen, const Picture& weights, float noise)
{
    struct Cell {
        float weight = 0, energy = 0, difference = 0;
    };
    const int cellsAcross = weights.cols / cellSize + 1;
    std::vector<Cell> cells(cellsAcross * (weights.rows / cellSize + 1));
    forEachSlope(expected, seen, weights, [&](int x, int y, float weight, cv::Point2f a, cv::Point2f b) {
        Cell& cell = cells[y / cellSize * cellsAcross + x / cellSize];
        cell.weight += weight;
        cell.energy += weight * (a.dot(a) + b.dot(b));
        cell.difference += weight * (a - b).dot(a - b);
    });

    constexpr float clearStructure = 8; // times the noise; such a cell has half a vote
    constexpr float plainVote = 0.01F;  // two plain pictures agree
    double votes = 0, against = 0;
    for (const Cell& cell : cells) {
        if (cell.weight <= 0)
            continue;
        const float floor = noise * cell.weight;
        const float scale = cell.weight / (cell.energy + clearStructure * floor);
        votes += scale * cell.energy + plainVote * cell.weight;
        against += scale * std::clamp(cell.difference - floor - 0.03F * cell.energy, 0.F, cell.energy);
    }
    return votes > 0 ? against / votes : 0;
}

// The share of the region whose grey is clearly another.
double toneMismatch(const Picture& expected, const Picture& seen, const Picture& weights)
{
    const Picture tolerated = 8 + 0.08 * expected;
    const Picture excess = cv::abs(seen - expected) / tolerated - 1;
    return Picture(cv::min(cv::max(excess, 0), 1)).dot(weights) / cv::sum(weights)[0];
}

} // namespace

struct SURF::Model {
    cv::Size size;
    cv::Mat counted;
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

    const float noise = 0.05F + 0.7F * sensorNoise * sensorNoise / (reduction * reduction);
    const double agreement =
        (1 - structureMismatch(expected, aligned, weights, noise)) * (1 - toneMismatch(expected, aligned, weights));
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
    if (!m_model || m_model->templates.empty() || cv::countNonZero(m_model->counted) == 0)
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
