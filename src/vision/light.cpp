#include "vision/light.h"

#include <opencv2/core/hal/intrin.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>

namespace vision {
namespace {

constexpr double span = 500;     // pixels over which light changes by a fifth at most
constexpr int mostSamples = 600; // blocks enough to fit a few unknowns, and few enough to be quick
constexpr double leastGain = Light::leastGain, mostGain = Light::mostGain;
constexpr double mostOffset = 40;
constexpr int leastGrey = 6, mostGrey = 249; // beyond these, a grey may be burnt out or sunk in black

constexpr int unknowns = Light::terms + 1; // and the offset
using Vector = cv::Vec<double, unknowns>;
using Matrix = cv::Matx<double, unknowns, unknowns>;
const Vector usualLight(1, 0, 0, 0, 0, 0, 0);

// How far each unknown may stray from the templates' own light before the crop's evidence must say so: a gain that
// is free within its limits, a slow change across the crop, and an offset where it is allowed.
constexpr std::array<double, Light::terms> usualSpread{0.5, 0.3, 0.3, 0.3, 0.3, 0.3};
constexpr double noOffset = 1e-3, freeOffset = 10;

Vector termsAt(cv::Point2d place, double reference)
{
    const double u = place.x, v = place.y;
    return Vector(1, u, v, u * u, u * v, v * v, 0) * reference + Vector(0, 0, 0, 0, 0, 0, 1);
}

// Tukey's: 0 for a perfect fit, 1 for anything beyond the reach.
double loss(const LightProbe::Evidence& evidence, const Vector& fitted, double reach)
{
    double sum = 0;
    for (size_t i = 0; i < evidence.greys.size(); ++i) {
        const double share = (evidence.greys[i] - evidence.terms[i].dot(fitted)) / reach;
        const double nearness = std::max(0.0, 1 - share * share);
        sum += 1 - nearness * nearness * nearness;
    }
    return sum;
}

// What is burnt out could be any brighter and what is black any darker, so both stay as they are in any light.
void relightRow(const uchar* greys, const float* gains, float offset, uchar* relit, int count)
{
    constexpr int lanes = cv::v_uint8x16::nlanes;
    const cv::v_float32x4 offsets = cv::v_setall_f32(offset);
    const auto relitQuarter = [&](const cv::v_uint32x4& quarter, int x) {
        return cv::v_round(cv::v_fma(cv::v_cvt_f32(cv::v_reinterpret_as_s32(quarter)), cv::v_load(gains + x), offsets));
    };
    int x = 0;
    const cv::v_uint8x16 white = cv::v_setall_u8(255), black = cv::v_setzero_u8();
    for (; x + lanes <= count; x += lanes) {
        const cv::v_uint8x16 grey = cv::v_load(greys + x);
        cv::v_uint16x8 lower, upper;
        cv::v_expand(grey, lower, upper);
        cv::v_uint32x4 first, second, third, fourth;
        cv::v_expand(lower, first, second);
        cv::v_expand(upper, third, fourth);
        const cv::v_int16x8 front = cv::v_pack(relitQuarter(first, x), relitQuarter(second, x + 4));
        const cv::v_int16x8 back = cv::v_pack(relitQuarter(third, x + 8), relitQuarter(fourth, x + 12));
        const cv::v_uint8x16 kept = (grey == white) | (grey == black);
        cv::v_store(relit + x, cv::v_select(kept, grey, cv::v_pack_u(front, back)));
    }
    for (; x < count; ++x)
        relit[x] = greys[x] == 255 || greys[x] == 0 ? greys[x] : cv::saturate_cast<uchar>(gains[x] * greys[x] + offset);
}

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    const auto middle = values.begin() + values.size() / 2;
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

} // namespace

double Light::gainAt(double x, double y) const
{
    const double u = (x - m_middle.x) / span, v = (y - m_middle.y) / span;
    const double gain =
        m_gain[0] + m_gain[1] * u + m_gain[2] * v + m_gain[3] * u * u + m_gain[4] * u * v + m_gain[5] * v * v;
    return std::clamp(gain, m_leastGain, m_mostGain);
}

// The frame's light is fitted over all of it, so at a place it can miss what a fall-off steeper than its smooth field
// does there, but not more than this. Offsets stray as far as a region may show one of its own.
void Light::boundBy(const Light& frame, cv::Rect area)
{
    constexpr double mostStray = 0.05;
    constexpr int steps = 4;
    double least = mostGain, most = leastGain;
    for (int row = 0; row <= steps; ++row) {
        for (int column = 0; column <= steps; ++column) {
            const double gain =
                frame.gainAt(area.x + area.width * column / double(steps), area.y + area.height * row / double(steps));
            least = std::min(least, gain);
            most = std::max(most, gain);
        }
    }
    m_leastGain = std::max(leastGain, least - mostStray);
    m_mostGain = std::max(m_leastGain, std::min(mostGain, most + mostStray));
    m_offset = std::clamp(m_offset, frame.m_offset - freeOffset, frame.m_offset + freeOffset);
}

cv::Mat Light::gains(cv::Size size, cv::Point origin, int step) const
{
    // Along a row the gain is a parabola in u.
    cv::Mat_<float> gains(size);
    const auto least = static_cast<float>(m_leastGain), most = static_cast<float>(m_mostGain);
    const auto firstU = static_cast<float>((origin.x - m_middle.x) / span), stepU = static_cast<float>(step / span);
    for (int y = 0; y < size.height; ++y) {
        const double v = (origin.y + step * y - m_middle.y) / span;
        const auto constant = static_cast<float>(m_gain[0] + m_gain[2] * v + m_gain[5] * v * v);
        const auto linear = static_cast<float>(m_gain[1] + m_gain[4] * v);
        const auto square = static_cast<float>(m_gain[3]);
        float* row = gains[y];
        for (int x = 0; x < size.width; ++x) {
            const float u = firstU + stepU * static_cast<float>(x);
            row[x] = std::min(std::max(constant + u * (linear + u * square), least), most);
        }
    }
    return std::move(gains);
}

cv::Mat Light::relit(const cv::Mat& greys, const cv::Mat& gains) const
{
    cv::Mat result(greys.size(), CV_8U);
    for (int y = 0; y < greys.rows; ++y)
        relightRow(greys.ptr(y), gains.ptr<float>(y), static_cast<float>(m_offset), result.ptr(y), greys.cols);
    return result;
}

LightProbe::LightProbe(const cv::Mat& reference, const cv::Mat& disagreement, const cv::Mat& counted)
{
    m_blockSize = std::max(1, static_cast<int>(std::sqrt(reference.total() / double(mostSamples))));
    m_blocks = reference.size() / m_blockSize;

    // A block is believed if it is counted whole, if the templates agree on it, and if nothing in it is burnt out.
    constexpr int mostDisagreement = 40;
    const cv::Mat means = blockMeans(reference), spread = blockMeans(disagreement), share = blockMeans(counted);
    for (int row = 0; row < m_blocks.height; ++row) {
        for (int column = 0; column < m_blocks.width; ++column) {
            const int grey = means.at<uchar>(row, column);
            if (share.at<uchar>(row, column) < 255 || spread.at<uchar>(row, column) > mostDisagreement ||
                grey < leastGrey || grey > mostGrey)
                continue;
            const cv::Point2f middle = (cv::Point2f(column, row) + cv::Point2f(0.5F, 0.5F)) * m_blockSize;
            m_samples.push_back({row * m_blocks.width + column, middle, static_cast<float>(grey)});
        }
    }
}

cv::Mat LightProbe::blockMeans(const cv::Mat& picture) const
{
    cv::Mat means;
    if (m_blocks.empty())
        return means;
    cv::resize(picture(cv::Rect({}, m_blocks * m_blockSize)), means, m_blocks, 0, 0, cv::INTER_AREA);
    return means;
}

Light LightProbe::lightOf(const cv::Mat& crop, FrameLight* frame, cv::Point origin) const
{
    std::optional<Light> light = fittedLightOf(crop);
    if (!light) {
        Light unchanged;
        unchanged.m_middle = cv::Point2d(crop.cols, crop.rows) / 2;
        return unchanged;
    }
    // The frame's light is sought only for a crop whose own has changed.
    light->m_unchanged = isWithinNoise(*light);
    if (light->m_unchanged || !frame || !frame->light())
        return *light;
    light->boundBy(*frame->light(), {origin, crop.size()});
    light->m_unchanged = isWithinNoise(*light);
    return *light;
}

// What would change by less than this anywhere is the noise of the fit.
bool LightProbe::isWithinNoise(const Light& light) const
{
    constexpr double leastChange = 2;
    double largestChange = 0;
    for (const Sample& sample : m_samples) {
        const double change = (light.gainAt(sample.at.x, sample.at.y) - 1) * sample.reference + light.m_offset;
        largestChange = std::max(largestChange, std::abs(change));
    }
    return largestChange < leastChange;
}

std::optional<Light> LightProbe::fittedLightOf(const cv::Mat& crop) const
{
    if (crop.cols < m_blocks.width * m_blockSize || crop.rows < m_blocks.height * m_blockSize)
        return std::nullopt;
    Light light;
    light.m_middle = cv::Point2d(crop.cols, crop.rows) / 2;
    const Evidence evidence = evidenceIn(crop, light.m_middle);

    // Light that burns out most of a crop still shows in the rest.
    if (evidence.greys.size() < m_samples.size() / 8 || evidence.greys.size() < 2 * unknowns)
        return std::nullopt;
    std::optional<Fit> fit = fitted(evidence, noOffset, std::nullopt);
    if (!fit)
        return std::nullopt;

    // On texture, an offset and a gain trade places with every misplaced edge, so an offset has to earn its place:
    // as from stray light, over a dim mould with highlights. A gain that explains nearly all needs none.
    constexpr double wellExplained = 0.05, clearlyBetter = 0.75;
    const double gainLoss = loss(evidence, fit->light, fit->reach);
    if (gainLoss > wellExplained * static_cast<double>(evidence.greys.size())) {
        const std::optional<Fit> withOffset = fitted(evidence, freeOffset, fit->light);
        if (withOffset && loss(evidence, withOffset->light, fit->reach) < clearlyBetter * gainLoss)
            fit = withOffset;
    }
    std::copy_n(fit->light.val, Light::terms, light.m_gain.begin());
    light.m_offset = std::clamp(fit->light[Light::terms], -mostOffset, mostOffset);
    light.m_unchanged = false;
    return light;
}

LightProbe::Evidence LightProbe::evidenceIn(const cv::Mat& crop, cv::Point2d middle) const
{
    Evidence evidence;
    if (m_samples.empty())
        return evidence;
    const cv::Mat seen = blockMeans(crop);
    evidence.terms.reserve(m_samples.size());
    evidence.greys.reserve(m_samples.size());
    for (const Sample& sample : m_samples) {
        const int grey = seen.ptr()[sample.block];
        if (grey < leastGrey || grey > mostGrey)
            continue;
        evidence.terms.push_back(termsAt((cv::Point2d(sample.at) - middle) / span, sample.reference));
        evidence.greys.push_back(grey);
    }
    return evidence;
}

// A gain over all the crop is the first guess, unless another is given, and then what disagrees with the fit counts
// less and less, and not at all beyond a reach that follows the spread of the misfits. Nothing, if most of the crop
// disagrees.
std::optional<LightProbe::Fit> LightProbe::fitted(const Evidence& evidence, double offsetSpread,
                                                  std::optional<Vector> start)
{
    const std::vector<double>& greys = evidence.greys;
    const std::vector<Vector>& terms = evidence.terms;
    const size_t count = greys.size();
    Vector fitted = usualLight;
    std::vector<double> misfits(count);
    if (start) {
        fitted = *start;
    } else {
        for (size_t i = 0; i < count; ++i)
            misfits[i] = greys[i] / std::max(terms[i][0], 1.0);
        fitted[0] = std::clamp(median(misfits), leastGain, mostGain);
    }

    double believedShare = 0, reach = 0;
    for (int round = 0; round < 4; ++round) {
        for (size_t i = 0; i < count; ++i)
            misfits[i] = std::abs(greys[i] - terms[i].dot(fitted));
        constexpr double deviationsPerMedian = 1.4826, cutOff = 4.685;
        const double deviation = std::max(deviationsPerMedian * median(misfits), 1.5);
        reach = std::max(cutOff * deviation, 6.0);

        Matrix normal = Matrix::zeros();
        Vector right;
        for (int k = 0; k < unknowns; ++k) {
            const double spread = k < Light::terms ? usualSpread[k] : offsetSpread;
            normal(k, k) = deviation * deviation / (spread * spread);
            right[k] = normal(k, k) * usualLight[k];
        }
        double believed = 0;
        for (size_t i = 0; i < count; ++i) {
            const double nearness = 1 - (misfits[i] / reach) * (misfits[i] / reach);
            if (nearness <= 0)
                continue;
            const double weight = nearness * nearness;
            const Vector& term = terms[i];
            for (int row = 0; row < unknowns; ++row) {
                const double weighted = weight * term[row];
                right[row] += weighted * greys[i];
                for (int column = row; column < unknowns; ++column)
                    normal(row, column) += weighted * term[column];
            }
            believed += weight;
        }
        for (int row = 1; row < unknowns; ++row)
            for (int column = 0; column < row; ++column)
                normal(row, column) = normal(column, row);
        cv::solve(normal, right, fitted, cv::DECOMP_CHOLESKY);
        believedShare = believed / static_cast<double>(count);
    }
    return believedShare < 0.5 ? std::nullopt : std::optional(Fit{fitted, reach});
}

FrameLight::FrameLight(const LightProbe& probe, std::function<cv::Mat()> frame)
    : m_probe(&probe), m_frame(std::move(frame))
{
}

const std::optional<Light>& FrameLight::light()
{
    if (!m_measured && m_probe) {
        m_measured = true;
        const cv::Mat frame = m_frame();
        if (!frame.empty())
            m_light = m_probe->fittedLightOf(frame);
    }
    return m_light;
}

} // namespace vision
