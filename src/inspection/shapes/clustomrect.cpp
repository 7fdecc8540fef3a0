/*
 * Draws, hit-tests and resizes an upright rectangle in view coordinates and derives its image box
 * and mask. PtInCtrl() reports the touched handle, and Resize() takes such a handle to choose the
 * edges that follow the drag. Resize() changes the view rectangle alone, so setImageRect() has to
 * run before the image box fits again.
 */
#include "inspection/shapes/clustomrect.h"

#include "inspection/shapes/geometry.h"

#include <QPainter>

#include <utility>

void ClustomRect::setImageRect()
{
    // The size is scaled, not the far corner, so that moving a rectangle never changes its size in the image.
    const QPoint size = toImage({viewRect.width(), viewRect.height()});
    m_imageBox = QRect(toImage(viewRect.topLeft()), QSize(size.x(), size.y()));
}

cv::Mat ClustomRect::maskOver(cv::Rect part) const
{
    // The rectangle fills its image box, so the part is not compared with it: whatever the part
    // covers becomes 255.
    return part.empty() ? cv::Mat() : cv::Mat(part.size(), CV_8UC1, cv::Scalar(255));
}

void ClustomRect::Draw(QPainter& painter) const
{
    painter.save();
    painter.setPen(outlinePen(painter));
    painter.drawRect(viewRect);
    painter.restore();
}

bool ClustomRect::PtInCtrl(QPoint point, int* handle) const
{
    return offerHandle(IsSelected() ? handleAt(point) : handle::None, handle);
}

bool ClustomRect::Contains(QPoint point) const
{
    return grownByReach(viewRect).contains(point);
}

void ClustomRect::Resize(int handle, QPoint from, QPoint to)
{
    // Before the colons only a namespace, type or template name is looked up, so the parameter
    // called handle does not hide the namespace here.
    const bool left = handle == handle::TopLeft || handle == handle::Left || handle == handle::BottomLeft;
    const bool right = handle == handle::TopRight || handle == handle::Right || handle == handle::BottomRight;
    const bool top = handle == handle::TopLeft || handle == handle::Top || handle == handle::TopRight;
    const bool bottom = handle == handle::BottomLeft || handle == handle::Bottom || handle == handle::BottomRight;

    const QPoint drag = to - from;
    viewRect.adjust(left ? drag.x() : 0, top ? drag.y() : 0, right ? drag.x() : 0, bottom ? drag.y() : 0);
    // An axis that did not move keeps the value of an earlier drag: pulling Right by (5, 3) sets x
    // to 5 and leaves y.
    if (left || right)
        m_lastDrag.setX(drag.x());
    if (top || bottom)
        m_lastDrag.setY(drag.y());
}

int ClustomRect::handleAt(QPoint point) const
{
    const QRect& box = viewRect;
    const auto nearUpright = [&](int x) {
        // The band is a quarter of the width, which LineAround() clamps into 3..50: a box 100 wide
        // reacts less than 25 pixels from either side.
        return LineAround(x, point.x(), point.y(), box.top(), box.bottom(), box.width() / 4);
    };
    const auto nearLevel = [&](int y) {
        return LineAround(y, point.y(), point.x(), box.left(), box.right(), box.height() / 4);
    };
    const std::pair<bool, int> inOrderOfPrecedence[] = {
        {PointAround(box.topLeft(), point, touchReach), handle::TopLeft},
        {PointAround(box.topRight(), point, touchReach), handle::TopRight},
        {PointAround(box.bottomLeft(), point, touchReach), handle::BottomLeft},
        {PointAround(box.bottomRight(), point, touchReach), handle::BottomRight},
        {nearUpright(box.left()), handle::Left},
        {nearUpright(box.right()), handle::Right},
        {nearLevel(box.top()), handle::Top},
        {nearLevel(box.bottom()), handle::Bottom},
    };
    // The edge bands take in the corners, so the corners must come first or they could not be
    // grabbed.
    for (const auto& [touched, handle] : inOrderOfPrecedence) {
        if (touched)
            return handle;
    }
    return handle::None;
}
