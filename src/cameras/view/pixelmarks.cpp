/*
 * Scans a mask row by row, joins neighbouring non-zero pixels into runs, and paints each run as
 * one scaled box on the picture. The picture is written as QRgb values, so it needs a 32-bit
 * format.
 */
#include "cameras/view/pixelmarks.h"

#include "inspection/shapes/shapebase.h"

#include <opencv2/core.hpp>

#include <algorithm>

PixelMarks::PixelMarks(const QImage& picture, const QTransform& fromImage, const QRect& visible)
    : m_picture(picture), m_fromImage(fromImage), m_visible(visible & picture.rect())
{
}

void PixelMarks::mark(const cv::Mat& mask, cv::Rect area, QRgb colour)
{
    // One more pixel all round, since even the smallest mark fills a whole pixel of the view.
    const QRectF reach = m_visible.adjusted(-1, -1, 1, 1);
    // Mapping the visible part back to the frame skips pixels that could not show, and the mask's
    // bounds keep the row pointers inside it.
    area &= toCvRect(m_fromImage.inverted().mapRect(reach).toAlignedRect()) & cv::Rect({}, mask.size());
    if (area.empty())
        return;

    for (int y = area.y; y < area.br().y; ++y) {
        if (cv::countNonZero(mask({area.x, y, area.width, 1})) == 0)
            continue;
        const uchar* row = mask.ptr(y);
        const uchar* end = row + area.br().x;
        for (const uchar* run = row + area.x; (run = std::find_if(run, end, [](uchar v) { return v != 0; })) != end;) {
            const uchar* runEnd = std::find(run, end, 0);
            markRun(y, static_cast<int>(run - row), static_cast<int>(runEnd - row), colour);
            run = runEnd;
        }
    }
}

void PixelMarks::markRun(int y, int from, int to, QRgb colour)
{
    const QRect run = m_fromImage.mapRect(QRectF(from, y, to - from, 1)).toRect();
    // At a quarter of the size, pixel 4 spans 1.0 to 1.25 and rounds to no width, so the box is
    // widened to 1 by 1.
    const QRect box = QRect(run.topLeft(), run.size().expandedTo({1, 1})) & m_visible;
    for (int line = box.top(); line <= box.bottom(); ++line)
        std::fill_n(reinterpret_cast<QRgb*>(m_picture.scanLine(line)) + box.left(), box.width(), colour);
}
