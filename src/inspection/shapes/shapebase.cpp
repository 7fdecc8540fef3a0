/*
 * Supplies the scaling, touch reach and outline pen that the shapes share; view coordinates are
 * divided by the scale from setShowA() to reach the image.
 */
#include "inspection/shapes/shapebase.h"

#include "core/globals.h"

#include <QPainter>

ViewScale viewScaleFor(cv::Size imageSize)
{
    return {static_cast<float>(gShowW) / imageSize.width, static_cast<float>(gShowH) / imageSize.height};
}

cv::Rect toCvRect(const QRect& box)
{
    return box.isEmpty() ? cv::Rect() : cv::Rect(box.x(), box.y(), box.width(), box.height());
}

QRect ShapeBase::grownByReach(const QRect& box)
{
    return box.adjusted(-touchReach, -touchReach, touchReach, touchReach);
}

// Writes through the pointer even when nothing was found, so it must not be null.
bool ShapeBase::offerHandle(int found, int* handle)
{
    *handle = found;
    return found != handle::None;
}

QPoint ShapeBase::toImage(QPoint viewPoint) const
{
    return {cvRound(viewPoint.x() / m_scale.x), cvRound(viewPoint.y() / m_scale.y)};
}

QPen ShapeBase::outlinePen(const QPainter& painter) const
{
    // This is a copy, so the painter keeps its own pen until the caller sets this one.
    QPen pen = painter.pen();
    pen.setWidth(3);
    if (m_selected)
        pen.setColor(Qt::magenta);
    return pen;
}
