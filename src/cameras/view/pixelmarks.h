// Colours single pixels of a frame, such as those of a defect, on its scaled picture. Every marked pixel shows, however
// small the view is.
#pragma once

#include <QImage>
#include <QTransform>
#include <opencv2/core/mat.hpp>

class PixelMarks {
public:
    // Only what lies inside `visible` is marked.
    PixelMarks(const QImage& picture, const QTransform& fromImage, const QRect& visible);

    // The non-zero pixels of a frame-sized mask within the area. An empty mask has none.
    void mark(const cv::Mat& mask, cv::Rect area, QRgb colour);

    const QImage& picture() const { return m_picture; }

private:
    void markRun(int y, int from, int to, QRgb colour);

    QImage m_picture; // Shares its pixels until the first mark.
    QTransform m_fromImage;
    QRect m_visible;
};
