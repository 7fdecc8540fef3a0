/*
 * Keeps a disc or ring in view coordinates and turns it into a pixel mask in image coordinates.
 * Centre and radii lead and UpdateRect() derives the box from them; UpdateAll() goes the other way
 * after the box has changed. setImageRect() must run again after either, because maskOver() works
 * from the image values it left behind.
 */
#include "inspection/shapes/circle.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

QRect boxAround(QPoint centre, int radius)
{
    return {centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius};
}

qint64 squared(qint64 value)
{
    return value * value;
}

} // namespace

Circle::Circle(QPoint viewCentre, int viewRadius, int viewInnerRadius)
    : centre(viewCentre), radius(viewRadius), innerRadius(viewInnerRadius)
{
    UpdateRect();
}

void Circle::UpdateRect()
{
    viewBox = boxAround(centre, radius);
    innerRadius = std::max(0, std::min(innerRadius, radius));
}

void Circle::UpdateAll()
{
    // A box that is not square yields the circle of its shorter side, kept at the top left: 100 by
    // 80 at (10, 10) gives radius 40 and centre (50, 50). UpdateRect() then squares the box.
    radius = std::min(viewBox.width() / 2, viewBox.height() / 2);
    centre = viewBox.topLeft() + QPoint(radius, radius);
    UpdateRect();
}

void Circle::setImageRect()
{
    // The axes may be scaled differently, yet the shape stays a circle, so a length takes the mean
    // of both: 40 at scales 2 and 4 gives (20 + 10) / 2 = 15.
    const auto imageLength = [this](int length) { return cvRound((length / m_scale.x + length / m_scale.y) * 0.5F); };
    m_imageRadius = imageLength(radius);
    m_imageInnerRadius = imageLength(innerRadius);
    m_imageCentre = {static_cast<int>(centre.x() / m_scale.x), static_cast<int>(centre.y() / m_scale.y)};
    m_imageBox = boxAround(m_imageCentre, m_imageRadius);
}

cv::Mat Circle::maskOver(cv::Rect part) const
{
    if (part.empty())
        return {};
    const qint64 inner = squared(m_imageInnerRadius);
    const qint64 outer = squared(m_imageRadius);
    cv::Mat mask(part.size(), CV_8UC1);
    for (int y = 0; y < part.height; ++y) {
        uchar* row = mask.ptr(y);
        for (int x = 0; x < part.width; ++x) {
            // The inner rim belongs to the shape and the outer does not: with radii 3 and 5, a
            // squared distance of 9 gives 255 and one of 25 gives 0.
            const qint64 distance = squared(part.x + x - m_imageCentre.x()) + squared(part.y + y - m_imageCentre.y());
            row[x] = inner <= distance && distance < outer ? 255 : 0;
        }
    }
    return mask;
}

void Circle::Draw(QPainter& painter) const
{
    painter.save();
    QPen pen = outlinePen(painter);
    painter.setPen(pen);
    painter.drawEllipse(viewBox);
    if (innerRadius > 0) {
        pen.setColor(Qt::yellow);
        painter.setPen(pen);
        painter.drawEllipse(boxAround(centre, innerRadius));
    }
    painter.restore();
}

bool Circle::PtInCtrl(QPoint point, int* handle) const
{
    return offerHandle(IsSelected() ? handleAt(point) : handle::None, handle);
}

bool Circle::Contains(QPoint point) const
{
    // The grown square is tested, so its corners and the hole of a ring count as hits too.
    return grownByReach(viewBox).contains(point);
}

void Circle::Resize(int, QPoint, QPoint to)
{
    const QPoint offset = to - centre;
    radius = static_cast<int>(std::sqrt(static_cast<float>(squared(offset.x()) + squared(offset.y()))));
    UpdateRect();
}

bool Circle::operator==(const Circle& other) const
{
    return centre == other.centre && radius == other.radius && innerRadius == other.innerRadius;
}

// A circle numbers its handles upside down: the "top" ones lie below the centre.
int Circle::handleAt(QPoint point) const
{
    const QPoint offset = point - centre;
    const qint64 distance = squared(offset.x()) + squared(offset.y());
    if (distance < squared(radius - touchReach) || distance > squared(radius + touchReach))
        return handle::None;

    const bool below = offset.y() > 0;
    const bool left = offset.x() < 0;
    // The axes are tested before the diagonals: at radius 100, offset (10, 98) gives Top and (70,
    // 70) gives TopRight.
    if (std::abs(offset.x()) < touchReach)
        return below ? handle::Top : handle::Bottom;
    if (std::abs(offset.y()) < touchReach)
        return left ? handle::Left : handle::Right;
    if (left)
        return below ? handle::TopLeft : handle::BottomLeft;
    return below ? handle::TopRight : handle::BottomRight;
}
