#include "vision/light.h"

#include <opencv2/core/hal/intrin.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>

namespace vision {
namespace {

constexpr double span = 500;                        // pixels over which light changes by a fifth at most
constexpr int mostSamples = 600;                    // blocks enough to fit a few unknowns, and few enough to be quick
constexpr double leastGain = 0.65, mostGain = 1.35; // a fifth more or less light, and as much again across the frame
constexpr int leastGrey = 6, mostGrey = 249;        // beyond these, a grey may be burnt out or sunk in black

constexpr int unknowns = Light::terms;
using Vector = cv::Vec<double, unknowns>;
using Matrix = cv::Matx<double, unknowns, unknowns>;
const Vector usualLight(1, 0, 0, 0, 0, 0);

// How far each unknown may stray from the templates' own light before the crop's evidence must say so: a gain that
// is free within its limits, and a slow change across the crop.
constexpr std::array<double, unknowns> usualSpread{0.5, 0.3, 0.3, 0.3, 0.3, 0.3};

Vector termsAt(cv::Point2d place, double reference)
{
    const double u = place.x, v = place.y;
    return Vector(1, u, v, u * u, u * v, v * v) * reference;
}

// What is burnt out could be any brighter, so it stays burnt out in any light.
void relightRow(const uchar* greys, const float* gains, uchar* relit, int count)
{
    constexpr int lanes = cv::v_uint8x16::nlanes;
    const auto relitQuarter = [&](const cv::v_uint32x4& quarter, int x) {
        return cv::v_round(cv::v_cvt_f32(cv::v_reinterpret_as_s32(quarter)) * cv::v_load(gains + x));
    };
    int x = 0;
    const cv::v_uint8x16 white = cv::v_setall_u8(255);
    for (; x + lanes <= count; x += lanes) {
        const cv::v_uint8x16 grey = cv::v_load(greys + x);
        cv::v_uint16x8 lower, upper;
        cv::v_expand(grey, lower, upper);
        cv::v_uint32x4 first, second, third, fourth;
        cv::v_expand(lower, first, second);
        cv::v_expand(upper, third, fourth);
        const cv::v_int16x8 front = cv::v_pack(relitQuarter(first, x), relitQuarter(second, x + 4));
        const cv::v_int16x8 back = cv::v_pack(relitQuarter(third, x + 8), relitQuarter(fourth, x + 12));
        cv::v_store(relit + x, cv::v_pack_u(front, back) | (grey == white));
    }
    for (; x < count; ++x)
        relit[x] = greys[x] == 255 ? 255 : cv::saturate_cast<uchar>(gains[x] * greys[x]);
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
    return std::clamp(gain, leastGain, mostGain);
}

cv::Mat Light::gains(cv::Size size, cv::Point origin, int step) const
{
    // Along a row the gain is a parabola in u.
    cv::Mat_<float> gains(size);
    const auto least = static_cast<float>(leastGain), most = static_cast<float>(mostGain);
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

cv::Mat relit(const cv::Mat& greys, const cv::Mat& gains)
{
    cv::Mat result(greys.size(), CV_8U);
    for (int y = 0; y < greys.rows; ++y)
        relightRow(greys.ptr(y), gains.ptr<float>(y), result.ptr(y), greys.cols);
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

Light LightProbe::lightOf(const cv::Mat& crop) const
{
    Light light;
    light.m_middle = cv::Point2d(crop.cols, crop.rows) / 2;
    const Evidence evidence = evidenceIn(crop, light.m_middle);

    // Light that burns out most of a crop still shows in the rest.
    if (evidence.greys.size() < m_samples.size() / 8 || evidence.greys.size() < 2 * unknowns)
        return light;
    const std::optional<Vector> gain = fittedGain(evidence);
    if (!gain)
        return light;
    std::copy_n(gain->val, Light::terms, light.m_gain.begin());

    // What would change by less than this anywhere is the noise of the fit.
    constexpr double leastChange = 2;
    double largestChange = 0;
    for (const Sample& sample : m_samples) {
        const double change = (light.gainAt(sample.at.x, sample.at.y) - 1) * sample.reference;
        largestChange = std::max(largestChange, std::abs(change));
    }
    light.m_unchanged = largestChange < leastChange;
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

// A gain over all the crop is the first guess, and then what disagrees with the fit counts less and less, and not at
// all beyond a reach that follows the spread of the misfits. Nothing, if most of the crop disagrees.
std::optional<LightProbe::Vector> LightProbe::fittedGain(const Evidence& evidence)
{
    const std::vector<double>& greys = evidence.greys;
    const std::vector<Vector>& terms = evidence.terms;
    const size_t count = greys.size();
    Vector fitted = usualLight;
    std::vector<double> misfits(count);
    for (size_t i = 0; i < count; ++i)
        misfits[i] = greys[i] / std::max(terms[i][0], 1.0);
    fitted[0] = std::clamp(median(misfits), leastGain, mostGain);

    double believedShare = 0;
    for (int round = 0; round < 4; ++round) {
        for (size_t i = 0; i < count; ++i)
            misfits[i] = std::abs(greys[i] - terms[i].dot(fitted));
        constexpr double deviationsPerMedian = 1.4826, cutOff = 4.685;
        const double deviation = std::max(deviationsPerMedian * median(misfits), 1.5);
        const double reach = std::max(cutOff * deviation, 6.0);

        Matrix normal = Matrix::zeros();
        Vector right;
        for (int k = 0; k < unknowns; ++k) {
            normal(k, k) = deviation * deviation / (usualSpread[k] * usualSpread[k]);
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
    return believedShare < 0.5 ? std::nullopt : std::optional(fitted);
}

} // namespace vision
