#pragma once

// The open half of a steel mould as a camera sees it (8-bit grey, free of noise), with or without its parts.

#include <opencv2/core/mat.hpp>

#include <vector>

namespace scenes {

class Mould {
public:
    // `layout` is the number of cavities across and down. The seed chooses their shape, the finish and the fittings.
    Mould(cv::Size size, int seed, cv::Size layout = {4, 2});

    // Row by row. Each rectangle holds the whole cavity and its part, with a little steel around them.
    const std::vector<cv::Rect>& cavities() const { return m_cavities; }

    cv::Mat empty() const { return m_empty.clone(); }
    cv::Mat full() const { return m_full.clone(); }

    // With a part in just these cavities.
    cv::Mat holding(const std::vector<int>& cavities) const;

private:
    std::vector<cv::Rect> m_cavities;
    cv::Mat m_empty;
    cv::Mat m_full;
};

} // namespace scenes
