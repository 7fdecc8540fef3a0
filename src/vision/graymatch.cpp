#include "vision/graymatch.h"

#include "vision/pictures.h"

#include <opencv2/core/hal/intrin.hpp>
#include <opencv2/imgproc.hpp>

// Forgiving every grey that lies near a pixel in the templates is safe against ragged edges, but on texture it leaves
// only crumbs of a scrap. So the forgiving comparison only gives evidence, and around that evidence the strict
// comparison, pixel against pixel, draws the whole scrap. A good crop gives no evidence and costs one quick pass.

namespace {

constexpr int edgePlay = 3;  // pixels that an edge may stray: one with the whole crop and two by itself
constexpr int patchStep = 4; // patches are 8 × 8 pixels and overlap by half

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

// The mean grey of every patch. A smooth scrap on a busy texture may have no grey that the texture lacks, but it
// shows in these.
cv::Mat patchMeans(const cv::Mat& picture)
{
    const cv::Mat blocks = vision::quartered(picture);
    if (blocks.rows < 2 || blocks.cols < 2)
        return {};
    const int width = blocks.cols - 1;
    cv::Mat means(blocks.rows - 1, width, CV_8U);
    for (int y = 0; y < means.rows; ++y) {
        const uchar* upper = blocks.ptr(y);
        const uchar* lower = blocks.ptr(y + 1);
        uchar* out = means.ptr(y);
        for (int x = 0; x < width; ++x)
            out[x] = (upper[x] + upper[x + 1] + lower[x] + lower[x + 1] + 2) >> 2;
    }
    return means;
}

// Near the border, things that the templates never showed can come into view. Evidence is taken only further in.
cv::Rect innerArea(cv::Size size)
{
    const int across = std::min(edgePlay, (size.width - 1) / 2);
    const int down = std::min(edgePlay, (size.height - 1) / 2);
    return {across, down, size.width - 2 * across, size.height - 2 * down};
}

cv::Rect patchArea(cv::Point patch)
{
    return {patch * patchStep, cv::Size(2 * patchStep, 2 * patchStep)};
}

cv::Rect patchCore(cv::Point patch)
{
    return {patch * patchStep + cv::Point(patchStep, patchStep) / 2, cv::Size(patchStep, patchStep)};
}

// 255 for the patches that are counted as a whole.
cv::Mat countedPatches(const cv::Mat& counted, cv::Size patches)
{
    cv::Mat_<uchar> result(patches);
    for (int y = 0; y < patches.height; ++y) {
        for (int x = 0; x < patches.width; ++x) {
            const cv::Mat patch = counted(patchArea({x, y}));
            result(y, x) = cv::countNonZero(patch) == patch.size().area() ? 255 : 0;
        }
    }
    return result;
}

} // namespace

struct GrayMatch::Model {
    cv::Size size;
    cv::Rect inner;
    cv::Mat counted;

    // What the templates showed
    Band seen;
    Band seenPatches;

    // What training made of it; both bands cover the inner area
    int tolerance = 0;
    Band forgivenPixels;
    Band forgivenPatches;

    void addPatches(const cv::Mat& image);
    cv::Mat evidence(const cv::Mat& crop, const cv::Mat& means, const cv::Mat& differing, Side side) const;
    void mark(const cv::Mat& crop, const cv::Mat& means, Side side, cv::Mat& difference) const;
};

void GrayMatch::Model::addPatches(const cv::Mat& image)
{
    if (std::min(inner.width, inner.height) < 2 * patchStep)
        return;
    for (const int down : {-edgePlay, 0, edgePlay}) {
        for (const int across : {-edgePlay, 0, edgePlay}) {
            const cv::Mat means = patchMeans(image(inner + cv::Point(across, down)));
            seenPatches.include({means, means});
        }
    }
}

// Where the crop is beyond doubt too light or too dark. `differing` is what the strict comparison found.
cv::Mat GrayMatch::Model::evidence(const cv::Mat& crop, const cv::Mat& means, const cv::Mat& differing, Side side) const
{
    cv::Mat result = cv::Mat::zeros(size, CV_8U);
    cv::Mat inside = result(inner);
    forgivenPixels.exceededBy(crop(inner), side).copyTo(inside);
    if (means.empty())
        return result;

    // A thin line that has frayed moves a patch's mean too, but only through a few of its pixels.
    constexpr int mostPixels = 255 * 3 / 4;
    std::vector<cv::Point> patches;
    cv::findNonZero(forgivenPatches.exceededBy(means, side) & (patchMeans(differing(inner)) > mostPixels), patches);
    for (const cv::Point& patch : patches)
        inside(patchCore(patch)) = 255;
    return result;
}

void GrayMatch::Model::mark(const cv::Mat& crop, const cv::Mat& means, Side side, cv::Mat& difference) const
{
    cv::Mat differing;
    cv::compare(side == Side::Lighter ? crop - seen.lightest : seen.darkest - crop, tolerance, differing, cv::CMP_GT);
    differing &= counted;

    const cv::Mat proven = evidence(crop, means, differing, side);
    const cv::Rect extent = cv::boundingRect(proven);
    if (extent.empty())
        return;
    const cv::Point margin(edgePlay + 2, edgePlay + 2);
    const cv::Rect area = cv::Rect(extent.tl() - margin, extent.br() + margin) & cv::Rect({}, size);

    cv::Mat marks;
    cv::dilate(proven(area), marks, square(edgePlay));
    marks &= differing(area);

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
    m_model->addPatches(image);
}

void GrayMatch::Train(int sensitivity, int amplification, int, int)
{
    if (!m_model || m_model->seen.darkest.empty())
        return;
    Model& model = *m_model;
    model.counted = vision::countedPixels(model.counted, model.size);

    // Each step of amplification adds half of the difference to it.
    model.tolerance = 2 * std::clamp(sensitivity, 0, 255) / (2 + std::clamp(amplification, 0, 4));

    const cv::Mat counted = model.counted(model.inner);
    model.forgivenPixels = model.seen.withEdgePlay()(model.inner).tolerating(model.tolerance, counted);
    if (const cv::Size patches = model.seenPatches.darkest.size(); !patches.empty())
        model.forgivenPatches = model.seenPatches.tolerating(model.tolerance, countedPatches(counted, patches));
}

bool GrayMatch::IsValid() const
{
    return m_model && !m_model->forgivenPixels.darkest.empty();
}

void GrayMatch::Clear()
{
    m_model.reset();
}

void GrayMatch::Match(const cv::Mat& crop, cv::Mat& difference) const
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
    const cv::Mat inside = crop(m_model->inner);
    const cv::Mat means = patchMeans(inside);
    if (m_model->forgivenPixels.holds(inside) && m_model->forgivenPatches.holds(means))
        return;
    for (const Side side : {Side::Lighter, Side::Darker})
        m_model->mark(crop, means, side, difference);
}
