#pragma once

// How the light on a frame differs from the light on its templates, place by place. A lamp that ages, daylight and a
// mould that warms change it only slowly across a frame: a gain that varies smoothly, and at times an offset, as of
// stray light. Both are fitted to the means of blocks, robustly, so that what differs on a small part of a crop, as a
// scrap does, cannot sway them.

#include <opencv2/core/mat.hpp>
#include <opencv2/core/matx.hpp>

#include <array>
#include <optional>
#include <vector>

namespace vision {

// A grey of the templates shows as gain × grey + offset, with a gain that changes smoothly across the crop.
class Light {
public:
    static constexpr int terms = 6; // of the gain: 1, u, v, u², uv, v², with (u, v) the place in spans from the middle

    // Whether this is the templates' own light, to within two grey levels.
    bool isUnchanged() const { return m_unchanged; }

    // The gain of each pixel of a picture whose pixel (x, y) lies at `origin` + `step` × (x, y) of the crop, as floats.
    cv::Mat gains(cv::Size size, cv::Point origin, int step) const;

    // The 8-bit greys as they show with these gains and the offset. White and black stay as they are, as they may
    // have been burnt out or sunk.
    cv::Mat relit(const cv::Mat& greys, const cv::Mat& gains) const;

private:
    friend class LightProbe;

    double gainAt(double x, double y) const;

    std::array<double, terms> m_gain{1, 0, 0, 0, 0, 0};
    double m_offset = 0;
    cv::Point2d m_middle;
    bool m_unchanged = true;
};

// What the light of a crop is judged by: the templates' mean greys in blocks, where they can be believed.
class LightProbe {
public:
    LightProbe() = default;

    // All three have the crop's size: the templates' grey, how far they disagree, and 255 where pixels count.
    LightProbe(const cv::Mat& reference, const cv::Mat& disagreement, const cv::Mat& counted);

    // The light in which the crop shows what the templates showed.
    Light lightOf(const cv::Mat& crop) const;

private:
    using Vector = cv::Vec<double, Light::terms + 1>; // and the offset

    struct Sample {
        int block;       // its index among all blocks
        cv::Point2f at;  // its middle, in pixels of the crop
        float reference; // the templates' mean grey in it
    };

public:
    // Of the blocks that are believed and not burnt out in the crop
    struct Evidence {
        std::vector<Vector> terms; // the gain's terms, times the reference
        std::vector<double> greys;
    };

private:
    struct Fit {
        Vector light;
        double reach; // beyond which a misfit had no weight
    };

    cv::Mat blockMeans(const cv::Mat& picture) const;
    Evidence evidenceIn(const cv::Mat& crop, cv::Point2d middle) const;
    static std::optional<Fit> fitted(const Evidence& evidence, double offsetSpread, std::optional<Vector> start);

    int m_blockSize = 1;
    cv::Size m_blocks;
    std::vector<Sample> m_samples;
};

} // namespace vision
