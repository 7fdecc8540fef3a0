#pragma once

// How the light on a frame differs from the light on its templates, place by place. A lamp that ages, daylight and a
// mould that warms change it only slowly across a frame: a gain that varies smoothly, and at times an offset, as of
// stray light. Both are fitted to the means of blocks, robustly, so that what differs on a small part of a crop, as a
// scrap does, cannot sway them.

#include <opencv2/core/mat.hpp>
#include <opencv2/core/matx.hpp>

#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace vision {

class FrameLight;

// A grey of the templates shows as gain × grey + offset, with a gain that changes smoothly across the crop.
class Light {
public:
    static constexpr int terms = 6; // of the gain: 1, u, v, u², uv, v², with (u, v) the place in spans from the middle
    // A fifth more or less light, and as much again across the frame
    static constexpr double leastGain = 0.65, mostGain = 1.35;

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
    void boundBy(const Light& frame, cv::Rect area);

    std::array<double, terms> m_gain{1, 0, 0, 0, 0, 0};
    double m_offset = 0;
    double m_leastGain = leastGain, m_mostGain = mostGain;
    cv::Point2d m_middle;
    bool m_unchanged = true;
};

// What the light of a crop is judged by: the templates' mean greys in blocks, where they can be believed.
class LightProbe {
public:
    LightProbe() = default;

    // All three have the crop's size: the templates' grey, how far they disagree, and 255 where pixels count.
    LightProbe(const cv::Mat& reference, const cv::Mat& disagreement, const cv::Mat& counted);

    // The light in which the crop shows what the templates showed. Given the light of the whole frame, and where in
    // it the crop lies, the crop's light strays from the frame's at its place no further than a smooth fall-off
    // across the frame could: what changes a whole region evenly beyond that is lying on it, not light.
    Light lightOf(const cv::Mat& crop, FrameLight* frame = nullptr, cv::Point origin = {}) const;
    // Nothing, if the crop shows too little that can be believed or is smaller than the templates.
    std::optional<Light> fittedLightOf(const cv::Mat& crop) const;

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
    bool isWithinNoise(const Light& light) const;
    Evidence evidenceIn(const cv::Mat& crop, cv::Point2d middle) const;
    static std::optional<Fit> fitted(const Evidence& evidence, double offsetSpread, std::optional<Vector> start);

    int m_blockSize = 1;
    cv::Size m_blocks;
    std::vector<Sample> m_samples;
};

// The light of a whole frame against the templates' frame, found only when a region first asks for it: a good frame
// in unchanged light never does.
class FrameLight {
public:
    FrameLight() = default;
    // `frame` gives the frame's grey picture, of the templates' size, when it is needed.
    FrameLight(const LightProbe& probe, std::function<cv::Mat()> frame);

    // Nothing where no light of the frame can be told; its places are the frame's.
    const std::optional<Light>& light();

private:
    const LightProbe* m_probe = nullptr;
    std::function<cv::Mat()> m_frame;
    std::optional<Light> m_light;
    bool m_measured = false;
};

} // namespace vision
