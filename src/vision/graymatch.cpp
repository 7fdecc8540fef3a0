#include "vision/graymatch.h"

#include "vision/light.h"
#include "vision/pictures.h"

#include <opencv2/core/hal/intrin.hpp>
#include <opencv2/imgproc.hpp>

#include <functional>
#include <numeric>

// Forgiving every grey that lies near a pixel in the templates is safe against ragged edges, but on texture it leaves
// only crumbs of a scrap. So the forgiving comparison only gives evidence, and around that evidence the strict
// comparison, pixel against pixel, draws the whole scrap. Single pixels prove a difference; the means of
// small patches only raise a suspicion, which is weighed first. A good crop gives neither and costs one quick pass.
// If the light has changed, a crop that fails that pass is compared again with the templates as they would look in
// its light.

namespace {

constexpr int edgePlay = 3; // pixels that an edge may stray: one with the whole crop and two by itself
constexpr int patchSize = 4;
constexpr int patchStep = 2; // so a mark of 5 × 5 pixels always holds a whole patch
constexpr int scrapBreadth = 15;

enum class Side { Lighter, Darker };

cv::Mat square(int radius)
{
    return cv::Mat::ones(2 * radius + 1, 2 * radius + 1, CV_8U);
}

bool strays(const uchar* greys, const uchar* darkest, const uchar* lightest, int count)
{
    constexpr int lanes = cv::v_uint8x16::nlanes;
    if (count < lanes) {
        for (int x = 0; x < count; ++x)
            if (greys[x] < darkest[x] || greys[x] > lightest[x])
                return true;
        return false;
    }
    const auto excessAt = [&](int x) {
        const cv::v_uint8x16 grey = cv::v_load(greys + x);
        return (cv::v_load(darkest + x) - grey) | (grey - cv::v_load(lightest + x)); // these stop at 0
    };
    cv::v_uint8x16 excess = excessAt(count - lanes);
    for (int x = 0; x < count - lanes; x += lanes)
        excess |= excessAt(x);
    return cv::v_check_any(excess != cv::v_setzero_u8());
}

// The range of greys that is accepted at each place.
struct Band {
    cv::Mat darkest;
    cv::Mat lightest;

    void include(const Band& other)
    {
        if (darkest.empty()) {
            *this = {other.darkest.clone(), other.lightest.clone()};
            return;
        }
        cv::min(darkest, other.darkest, darkest);
        cv::max(lightest, other.lightest, lightest);
    }

    Band withEdgePlay() const
    {
        Band wide;
        cv::erode(darkest, wide.darkest, square(edgePlay));
        cv::dilate(lightest, wide.lightest, square(edgePlay));
        return wide;
    }

    // Wider by the tolerance, and open to every grey where `counted` is 0.
    Band tolerating(int tolerance, const cv::Mat& counted) const
    {
        Band wide;
        cv::subtract(darkest, cv::Mat(darkest.size(), CV_8U, cv::Scalar(tolerance)), wide.darkest);
        cv::add(lightest, cv::Mat(darkest.size(), CV_8U, cv::Scalar(tolerance)), wide.lightest);
        wide.darkest &= counted;
        wide.lightest |= ~counted;
        return wide;
    }

    Band operator()(cv::Rect area) const { return {darkest(area), lightest(area)}; }

    Band in(const vision::Light& light, cv::Point origin, int step) const
    {
        const cv::Mat gains = light.gains(darkest.size(), origin, step);
        return {light.relit(darkest, gains), light.relit(lightest, gains)};
    }

    cv::Mat exceededBy(const cv::Mat& picture, Side side) const
    {
        return side == Side::Lighter ? picture > lightest : picture < darkest;
    }

    bool holds(const cv::Mat& picture) const
    {
        for (int y = 0; y < picture.rows; ++y)
            if (strays(picture.ptr(y), darkest.ptr(y), lightest.ptr(y), picture.cols))
                return false;
        return true;
    }
};

void sumBlocks(const uchar* upper, const uchar* lower, ushort* sums, int count)
{
    for (int x = 0; x < count; ++x)
        sums[x] = upper[2 * x] + upper[2 * x + 1] + lower[2 * x] + lower[2 * x + 1];
}

// The mean grey of every patch. Something smooth on a busy texture may have no grey that the texture lacks, but it
// shows in these.
cv::Mat patchMeans(const cv::Mat& picture)
{
    if (std::min(picture.rows, picture.cols) < patchSize)
        return {};
    const int blocks = picture.cols / patchStep;
    cv::Mat means(picture.rows / patchStep - 1, blocks - 1, CV_8U);
    std::vector<ushort> above(blocks), below(blocks);
    sumBlocks(picture.ptr(0), picture.ptr(1), above.data(), blocks);
    for (int y = 0; y < means.rows; ++y, above.swap(below)) {
        sumBlocks(picture.ptr(2 * y + 2), picture.ptr(2 * y + 3), below.data(), blocks);
        const ushort *upper = above.data(), *lower = below.data();
        uchar* out = means.ptr(y);
        for (int x = 0; x < blocks - 1; ++x)
            out[x] = static_cast<ushort>(upper[x] + upper[x + 1] + lower[x] + lower[x + 1] + 8) >> 4;
    }
    return means;
}

// Of a picture that has a value for a patch at every pixel, the values for the patches that `patchMeans` takes.
cv::Mat atPatches(const cv::Mat_<uchar>& picture)
{
    cv::Mat_<uchar> result(picture.size() / patchStep - cv::Size(1, 1));
    for (int y = 0; y < result.rows; ++y)
        for (int x = 0; x < result.cols; ++x)
            result(y, x) = picture(patchStep * y + patchSize / 2, patchStep * x + patchSize / 2);
    return result;
}

// Near the border, things that the templates never showed can come into view. Single pixels count only further in.
cv::Rect innerArea(cv::Size size)
{
    const int across = std::min(edgePlay, (size.width - 1) / 2);
    const int down = std::min(edgePlay, (size.height - 1) / 2);
    return {across, down, size.width - 2 * across, size.height - 2 * down};
}

cv::Rect areaOfPatches(cv::Rect patches)
{
    return {patches.tl() * patchStep, (patches.size() - cv::Size(1, 1)) * patchStep + cv::Size(patchSize, patchSize)};
}

cv::Rect grown(cv::Rect area, int margin)
{
    return area - cv::Point(margin, margin) + cv::Size(2 * margin, 2 * margin);
}

cv::Mat dilated(const cv::Mat& marks, int radius)
{
    cv::Mat result;
    cv::dilate(marks, result, square(radius));
    return result;
}

// Where suspect patches are to be believed: as a broad scrap or as a lone mark. Edges that fray far enough fill the
// gaps of a texture just as something smooth does, but in blotches all over. In such a crop a scrap has to be solid.
cv::Mat believed(const cv::Mat& suspect, const cv::Mat& differing)
{
    constexpr int mostCalmPlaces = 2;
    cv::Mat labels;
    const bool calm = cv::connectedComponents(dilated(suspect, patchSize), labels) - 1 <= mostCalmPlaces;

    cv::Mat share;
    cv::blur(differing, share, {scrapBreadth, scrapBreadth}, {-1, -1}, cv::BORDER_CONSTANT);
    const cv::Mat middles = (share > 255 * (calm ? 0.7 : 0.85)) & dilated(suspect, scrapBreadth / 2);
    const cv::Mat broad = dilated(middles, scrapBreadth / 2);

    constexpr int mostMarkArea = 8 * 8;
    const bool loneMark = calm && cv::countNonZero(suspect) <= mostMarkArea;
    return loneMark ? broad | dilated(suspect, 1) : broad;
}

} // namespace

// The templates as they look in one light. The band of pixels that are forgiven covers the inner area.
struct Looks {
    Band seen;
    int slack = 0; // what a grey may differ from `seen` by
    Band forgivenPixels;
    Band forgivenPatches;

    bool hold(const cv::Mat& inside, const cv::Mat& means) const
    {
        return forgivenPixels.holds(inside) && forgivenPatches.holds(means);
    }
};

struct GrayMatch::Model {
    cv::Size size;
    cv::Rect inner;
    cv::Mat counted;

    // What the templates showed
    Band seen;
    Band seenPatches;

    // What training made of it
    int tolerance = 0;
    Looks taught;
    vision::LightProbe probe;

    Looks looksIn(const vision::Light& light) const;
    void seeIn(const vision::Light& light, Looks& looks) const;
    cv::Mat differingPixels(const cv::Mat& crop, const Looks& looks, cv::Rect area, Side side) const;
    std::vector<cv::Rect> suspectPatches(const cv::Mat& crop, const cv::Mat& means, const Looks& looks,
                                         Side side) const;
    void mark(const cv::Mat& crop, const cv::Mat& means, const Looks& looks, Side side, cv::Mat& difference) const;
};

// The tolerance changes with the light like any grey, so that a scrap is judged alike in any light. Where a band is
// open, it is white or black, and stays open.
Looks GrayMatch::Model::looksIn(const vision::Light& light) const
{
    Looks looks;
    looks.forgivenPixels = taught.forgivenPixels.in(light, inner.tl(), 1);
    if (!taught.forgivenPatches.darkest.empty())
        looks.forgivenPatches = taught.forgivenPatches.in(light, {patchSize / 2, patchSize / 2}, patchStep);
    return looks;
}

// The strict comparison needs this only when the light has changed and something differs.
void GrayMatch::Model::seeIn(const vision::Light& light, Looks& looks) const
{
    looks.seen = seen.tolerating(tolerance, cv::Mat(size, CV_8U, cv::Scalar(255))).in(light, {}, 1);
    looks.slack = 0;
}

// The strict comparison of that area.
cv::Mat GrayMatch::Model::differingPixels(const cv::Mat& crop, const Looks& looks, cv::Rect area, Side side) const
{
    const Band& seen = looks.seen;
    const cv::Mat excess = side == Side::Lighter ? crop(area) - seen.lightest(area) : seen.darkest(area) - crop(area);
    cv::Mat differing;
    cv::threshold(excess, differing, looks.slack, 255, cv::THRESH_BINARY);
    return differing & counted(area);
}

std::vector<cv::Rect> GrayMatch::Model::suspectPatches(const cv::Mat& crop, const cv::Mat& means, const Looks& looks,
                                                       Side side) const
{
    std::vector<cv::Point> patches;
    if (!means.empty())
        cv::findNonZero(looks.forgivenPatches.exceededBy(means, side), patches);
    if (patches.empty())
        return {};

    // A thin line that has frayed moves a patch's mean too, but only through a few of its pixels.
    constexpr int mostPixels = 255 * 3 / 4;
    const cv::Rect extent = cv::boundingRect(patches);
    const cv::Mat_<uchar> shares = patchMeans(differingPixels(crop, looks, areaOfPatches(extent), side));
    std::vector<cv::Rect> suspects;
    for (const cv::Point& patch : patches)
        if (shares(patch - extent.tl()) >= mostPixels)
            suspects.push_back(areaOfPatches({patch, cv::Size(1, 1)}));
    return suspects;
}

void GrayMatch::Model::mark(const cv::Mat& crop, const cv::Mat& means, const Looks& looks, Side side,
                            cv::Mat& difference) const
{
    cv::Mat proven = cv::Mat::zeros(size, CV_8U);
    looks.forgivenPixels.exceededBy(crop(inner), side).copyTo(proven(inner));
    const std::vector<cv::Rect> suspects = suspectPatches(crop, means, looks, side);
    const cv::Rect extent = std::accumulate(suspects.begin(), suspects.end(), cv::boundingRect(proven), std::bit_or());
    if (extent.empty())
        return;

    const cv::Rect area = grown(extent, scrapBreadth) & cv::Rect({}, size);
    const cv::Mat differing = differingPixels(crop, looks, area, side);
    cv::Mat marks = dilated(proven(area), edgePlay);
    if (!suspects.empty()) {
        cv::Mat suspect = cv::Mat::zeros(area.size(), CV_8U);
        for (const cv::Rect& patch : suspects)
            cv::rectangle(suspect, patch - area.tl(), 255, cv::FILLED);
        marks |= believed(suspect, differing);
    }
    marks &= differing;

    // Texture that is a pixel off riddles a scrap with holes, and the engine's opening would crumble it.
    cv::morphologyEx(marks, marks, cv::MORPH_CLOSE, square(1));
    difference(area) |= marks & counted(area);
}

GrayMatch::GrayMatch() = default;
GrayMatch::~GrayMatch() = default;
GrayMatch::GrayMatch(GrayMatch&&) noexcept = default;
GrayMatch& GrayMatch::operator=(GrayMatch&&) noexcept = default;

void GrayMatch::Create(int width, int height, const cv::Mat& mask, int)
{
    Clear();
    const cv::Size size(width, height);
    if (size.empty() || !vision::maskFits(mask, size))
        return;
    m_model = std::make_unique<Model>();
    m_model->size = size;
    m_model->inner = innerArea(size);
    m_model->counted = mask.clone();
}

void GrayMatch::AddTemp(const cv::Mat& image)
{
    if (!m_model || !vision::isGrey(image, m_model->size))
        return;
    m_model->seen.include({image, image});
    if (std::min(image.rows, image.cols) < patchSize)
        return;
    cv::Mat means;
    cv::blur(image, means, {patchSize, patchSize}, {-1, -1}, cv::BORDER_REPLICATE | cv::BORDER_ISOLATED);
    const Band shifted = Band{means, means}.withEdgePlay();
    m_model->seenPatches.include({atPatches(shifted.darkest), atPatches(shifted.lightest)});
}

void GrayMatch::Train(int sensitivity, int amplification, int, int)
{
    if (!m_model || m_model->seen.darkest.empty())
        return;
    Model& model = *m_model;
    model.counted = vision::countedPixels(model.counted, model.size);

    // Each step of amplification adds half of the difference to it.
    model.tolerance = 2 * std::clamp(sensitivity, 0, 255) / (2 + std::clamp(amplification, 0, 4));

    model.taught.seen = model.seen;
    model.taught.slack = model.tolerance;
    model.taught.forgivenPixels =
        model.seen.withEdgePlay()(model.inner).tolerating(model.tolerance, model.counted(model.inner));
    if (!model.seenPatches.darkest.empty())
        model.taught.forgivenPatches = model.seenPatches.tolerating(model.tolerance, patchMeans(model.counted) == 255);

    cv::Mat reference, disagreement;
    cv::addWeighted(model.seen.darkest, 0.5, model.seen.lightest, 0.5, 0, reference);
    cv::subtract(model.seen.lightest, model.seen.darkest, disagreement);
    model.probe = vision::LightProbe(reference, disagreement, model.counted);
}

bool GrayMatch::IsValid() const
{
    return m_model && !m_model->taught.forgivenPixels.darkest.empty();
}

void GrayMatch::Clear()
{
    m_model.reset();
}

void GrayMatch::Match(const cv::Mat& crop, cv::Mat& difference) const
{
    match(crop, difference, nullptr, {});
}

void GrayMatch::Match(const cv::Mat& crop, cv::Mat& difference, vision::FrameLight& frame, cv::Point origin) const
{
    match(crop, difference, &frame, origin);
}

void GrayMatch::match(const cv::Mat& crop, cv::Mat& difference, vision::FrameLight* frame, cv::Point origin) const
{
    if (!crop.empty() && crop.dims == 2)
        difference.create(crop.size(), CV_8U);
    else if (IsValid())
        difference.create(m_model->size, CV_8U);

    if (!IsValid() || !vision::isGrey(crop, m_model->size)) {
        difference = cv::Scalar::all(255);
        return;
    }

    difference = cv::Scalar(0);
    const Model& model = *m_model;
    const cv::Mat inside = crop(model.inner);
    const cv::Mat means = patchMeans(crop);
    if (model.taught.hold(inside, means))
        return;

    const vision::Light light = model.probe.lightOf(crop, frame, origin);
    Looks relit;
    if (!light.isUnchanged()) {
        relit = model.looksIn(light);
        if (relit.hold(inside, means))
            return;
        model.seeIn(light, relit);
    }
    const Looks& looks = light.isUnchanged() ? model.taught : relit;
    for (const Side side : {Side::Lighter, Side::Darker})
        model.mark(crop, means, looks, side, difference);
}
