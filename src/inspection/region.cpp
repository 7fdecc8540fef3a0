/*
 * Derives a region's area and mask from its outline, and passes the other calls on to whichever
 * shape the variant holds. Since `shape` is public, nothing here notices a change to it: area and
 * mask stay as they were until the next rebuild.
 */
#include "inspection/region.h"

#include <utility>

Region::Region(Shape outline, cv::Size imageSize) : shape(std::move(outline))
{
    rebuild(imageSize);
}

void Region::rebuild(cv::Size imageSize)
{
    const ViewScale scale = viewScaleFor(imageSize);
    std::visit(
        [&](auto& outline) {
            // The order matters: the image box is read after setImageRect, and the mask is made
            // for the clipped area. A 50 x 40 box at (-10, 20) leaves an area of 40 x 40 at (0,
            // 20).
            outline.setShowA(scale.x, scale.y);
            outline.setImageRect();
            m_area = toCvRect(outline.imageBox()) & cv::Rect({}, imageSize);
            m_mask = outline.maskOver(m_area);
        },
        shape);
}

ShapeCode Region::shapeCode() const
{
    if (const auto* unknown = std::get_if<UnknownShape>(&shape))
        return static_cast<ShapeCode>(unknown->code);
    if (polygon())
        return ShapeCode::Polygon;
    return circle() ? ShapeCode::Circle : ShapeCode::Rectangle;
}

bool Region::IsSelected() const
{
    return std::visit([](const ShapeBase& outline) { return outline.IsSelected(); }, shape);
}

void Region::SetSelected(bool selected)
{
    std::visit([selected](ShapeBase& outline) { outline.SetSelected(selected); }, shape);
}

void Region::Draw(QPainter& painter) const
{
    std::visit([&painter](const auto& outline) { outline.Draw(painter); }, shape);
}

bool Region::PtInCtrl(QPoint point, int* handle) const
{
    return std::visit([=](const auto& outline) { return outline.PtInCtrl(point, handle); }, shape);
}

bool Region::Contains(QPoint point) const
{
    return std::visit([point](const auto& outline) { return outline.Contains(point); }, shape);
}

const QRect& Region::imageBox() const
{
    // The return type is spelled out because the lambda would otherwise return a copy, and the
    // reference to it would dangle.
    return std::visit([](const ShapeBase& outline) -> const QRect& { return outline.imageBox(); }, shape);
}

QPoint Region::viewAnchor() const
{
    return std::visit([](const auto& outline) { return outline.viewAnchor(); }, shape);
}

bool Region::operator==(const Region& other) const
{
    return function == other.function && p1 == other.p1 && p2 == other.p2 && p3 == other.p3 && hasSameShape(other);
}
