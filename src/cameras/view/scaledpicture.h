// A frame at the size of its view. Only the rows that the view shows are read, so the cost goes by the view's size,
// and nothing is done again while the frame and the viewport stay.
#pragma once

#include "cameras/view/viewport.h"

#include <QImage>
#include <opencv2/core/mat.hpp>

class ScaledPicture {
public:
    // Black where the frame is not, and for an empty one.
    const QImage& of(const cv::Mat& frame, const Viewport& viewport);

private:
    cv::Mat m_frame; // Held, so that its address can't come back with other pixels.
    Viewport m_viewport;
    QImage m_image;
};
