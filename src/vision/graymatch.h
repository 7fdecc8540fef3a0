#pragma once

// Compares a region of an aligned frame with the templates of a good one, and marks the pixels that differ.
// It forgives noise, light that changes slowly across the frame, a pixel of misplacement and ragged edges. Teach it
// with Create, AddTemp for each template, and Train. Nothing here throws, and any threads may match at once.

#include <opencv2/core/mat.hpp>

#include <memory>

namespace vision {
class FrameLight;
}

class GrayMatch {
public:
    GrayMatch();
    ~GrayMatch();
    GrayMatch(GrayMatch&&) noexcept;
    GrayMatch& operator=(GrayMatch&&) noexcept;

    // Starts afresh for crops of this size. Only the non-zero pixels of `mask` are compared; an empty mask stands
    // for all pixels. The unnamed arguments, here and below, have no effect.
    void Create(int width, int height, const cv::Mat& mask, int);

    // Adds the 8-bit grey crop of a good frame. A picture of another size or type is ignored.
    void AddTemp(const cv::Mat& image);

    // `sensitivity` (0..255) is the grey difference that is tolerated, in the templates' light; in a frame lit more
    // or less, it grows or shrinks with the greys. An `amplification` of 0 leaves differences as they are, and 1..4
    // make the comparison keener.
    void Train(int sensitivity, int amplification, int, int);

    // True once trained on at least one template, even if the mask leaves nothing to compare.
    [[nodiscard]] bool IsValid() const;
    void Clear();

    // Writes every pixel of `difference`: 255 where the crop differs, else 0. An 8-bit output of the crop's size is
    // written in place, and both may be views. What cannot be compared (a crop of the wrong size or type, an invalid
    // model) differs everywhere.
    void Match(const cv::Mat& crop, cv::Mat& difference) const;
    // The same for a crop whose top left corner lies at `origin` of a frame: its light may differ from the frame's
    // at that place only as far as the light of a hall can vary across a frame.
    void Match(const cv::Mat& crop, cv::Mat& difference, vision::FrameLight& frame, cv::Point origin) const;

private:
    void match(const cv::Mat& crop, cv::Mat& difference, vision::FrameLight* frame, cv::Point origin) const;

    struct Model;
    std::unique_ptr<Model> m_model;
};
