// Cuts regions out of a frame the way they are judged: aligned, as grey or hue, and if wanted as bright as the
// template. Only the matching of the brightness looks at more than the region.
#pragma once

#include "inspection/alignedframe.h"
#include "inspection/engine/scratch.h"

#include <optional>

class RegionCutter {
public:
    // The frame must outlive the cuts. With a norm, they are scaled so that the whole frame would have it.
    void begin(const AlignedFrame& frame, std::optional<double> wantedNorm);
    // Valid until the next cut.
    cv::Mat cut(cv::Rect area);
    // All of the frame as its cuts are, valid until the next begin.
    cv::Mat whole();

private:
    double gain();

    const AlignedFrame* m_frame = nullptr;
    std::optional<double> m_wantedNorm;
    std::optional<double> m_gain;
    Scratch m_piece;
    cv::Mat m_wholeChannel;
    cv::Mat m_wholeCut;
};
