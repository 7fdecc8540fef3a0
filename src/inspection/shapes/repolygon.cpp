/*
 * Keeps a polygon in view coordinates, lets single vertices be dragged, and fills its inside into
 * a mask in image coordinates. setImageRect() scales all vertices and then has BoundingRect()
 * renew both boxes. Resize() carries one vertex over to the image but renews no box, so
 * BoundingRect() must follow before Contains() or UpdateMask() can rely on them.
 */
#include "inspection/shapes/repolygon.h"

#include "inspection/shapes/geometry.h"

#include <QPainter>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <functional>
#include <numeric>

namespace {

// A polygon whose view box is narrower than this is hard to hit, so all of the box picks it.
constexpr int smallBoxSide = 80;

qint64 flooredQuotient(qint64 dividend, qint64 positiveDivisor)
{
    // Integer division rounds towards zero, so a negative remainder takes one more off: -3 / 2 is
    // -1 with remainder -1, which gives -2.
    return dividend / positiveDivisor - (dividend % positiveDivisor < 0 ? 1 : 0);
}

// In each row that the edge crosses, flips the first pixel to the right of it.
void flipAtCrossings(cv::Mat& mask, cv::Point top, cv::Point bottom)
{
    if (top.y > bottom.y)
        std::swap(top, bottom);
    const cv::Point edge = bottom - top;
    // The bottom row is left out, so a vertex where one edge continues another downwards counts
    // once. A level edge has no rows at all and thus never divides by zero.
    for (int y = std::max(top.y, 0); y < std::min(bottom.y, mask.rows); ++y) {
        // The edge from (0, 0) to (3, 2) crosses row 1 at 1.5, so pixel 2 is flipped.
        const qint64 x = top.x + flooredQuotient(qint64{y - top.y} * edge.x, edge.y) + 1;
        // A crossing left of the mask flips column 0, as the whole row lies to its right; one
        // beyond the last column concerns no pixel.
        if (x < mask.cols)
            mask.ptr(y)[std::max<qint64>(x, 0)] ^= 255;
    }
}

void clearPixelsOnEdge(cv::Mat& mask, cv::Point from, cv::Point to)
{
    const cv::Rect bounds({}, mask.size());
    // The greatest common divisor counts the steps between whole pixels: (0, 0) to (4, 2) has two,
    // which clear (0, 0) and (2, 1). The end is left to the next edge, and equal points give no
    // step.
    const int steps = std::gcd(to.x - from.x, to.y - from.y);
    for (int step = 0; step < steps; ++step) {
        const cv::Point pixel = from + (to - from) / steps * step;
        if (bounds.contains(pixel))
            mask.at<uchar>(pixel) = 0;
    }
}

std::vector<cv::Point> relativeTo(cv::Point origin, const QPolygon& polygon)
{
    std::vector<cv::Point> points;
    points.reserve(polygon.size());
    for (const QPoint& vertex : polygon)
        points.emplace_back(vertex.x() - origin.x, vertex.y() - origin.y);
    return points;
}

} // namespace

RePolygon::RePolygon(int count, const QPoint* points)
    : vertices(QVector<QPoint>(points, points + std::clamp(count, 0, maxVertices)))
{
}

void RePolygon::setImageRect()
{
    m_imageVertices = vertices;
    for (QPoint& vertex : m_imageVertices)
        vertex = toImage(vertex);
    BoundingRect();
}

void RePolygon::BoundingRect()
{
    const auto extent = [](const QPolygon& points) {
        return points.isEmpty() ? QRect(0, 0, 1, 1) : points.boundingRect();
    };
    // The last column and row can only lie on the outline, never inside.
    m_imageBox = extent(m_imageVertices).adjusted(0, 0, -1, -1);
    m_viewBox = grownByReach(extent(vertices));
}

// The same pixels as cv::pointPolygonTest finds inside, but row by row: asking it for each pixel of a free-hand
// outline would take seconds.
cv::Mat RePolygon::maskOver(cv::Rect part) const
{
    if (part.empty())
        return {};
    cv::Mat mask = cv::Mat::zeros(part.size(), CV_8UC1);
    const std::vector<cv::Point> corners = relativeTo(part.tl(), m_imageVertices);
    const auto forEachEdge = [&](auto action) {
        for (size_t i = 0; i < corners.size(); ++i)
            action(mask, corners[i], corners[(i + 1) % corners.size()]);
    };

    forEachEdge(flipAtCrossings);
    // A running XOR spreads the flips: marks in columns 2 and 6 fill 2..5. The outline is cleared
    // only afterwards, since a mark erased earlier would upset the rest of its row.
    for (int y = 0; y < mask.rows; ++y)
        std::partial_sum(mask.ptr(y), mask.ptr(y) + mask.cols, mask.ptr(y), std::bit_xor<uchar>());
    forEachEdge(clearPixelsOnEdge);
    return mask;
}

void RePolygon::Draw(QPainter& painter) const
{
    painter.save();
    painter.setPen(outlinePen(painter));
    painter.drawPolygon(vertices, Qt::OddEvenFill);
    painter.restore();
}

bool RePolygon::PtInCtrl(QPoint point, int* handle) const
{
    const auto touched = std::find_if(vertices.begin(), vertices.end(),
                                      [point](QPoint vertex) { return PointAround(vertex, point, touchReach); });
    const bool found = IsSelected() && touched != vertices.end();
    return offerHandle(found ? static_cast<int>(touched - vertices.begin()) : handle::None, handle);
}

bool RePolygon::Contains(QPoint point) const
{
    if (m_viewBox.width() < smallBoxSide || m_viewBox.height() < smallBoxSide)
        return m_viewBox.contains(point);
    return cv::pointPolygonTest(relativeTo({point.x(), point.y()}, vertices), {0, 0}, false) > 0;
}

void RePolygon::Resize(int vertex, QPoint from, QPoint to, float scaleX, float scaleY)
{
    m_lastDrag = to - from;
    if (vertex < 0 || vertex >= vertices.size())
        return;
    const QPoint target = vertices[vertex] + m_lastDrag;
    // A drag that leaves the screen is refused as a whole, not clamped, though lastDrag() already
    // reports it.
    if (keptOnScreen(target) != target)
        return;
    vertices[vertex] = target;
    // Before the first setImageRect() there are no image vertices, and the index below would be
    // out of range.
    m_imageVertices.resize(vertices.size());
    m_imageVertices[vertex] = {cvRound(target.x() / scaleX), cvRound(target.y() / scaleY)};
}
