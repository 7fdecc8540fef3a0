// One region of a detection: where it lies, what is checked there and with which limits.
// It is a value that carries its mask; copies share the mask's pixels, which never change.
#pragma once

#include "inspection/shapes/circle.h"
#include "inspection/shapes/clustomrect.h"
#include "inspection/shapes/repolygon.h"

#include <variant>

// The numbers are stored. A damaged row can hold any other one.
enum class RegionFunction {
    Defect = 0,     // p1 filter size, p2 sensitivity, p3 alarm area
    Spot = 1,       // p1 the two grey bounds (low and second byte), p2 least area, p3 largest area
    Ignore = 2,     // no parameters
    Position = 3,   // p1 least match
    BlackArea = 4,  // p2 highest grey, p3 largest area
    WhiteArea = 5,  // p2 lowest grey, p3 largest area
    Similarity = 6, // p2 least score
    WhiteCount = 7, // p1 filter size, p2 lowest grey, p3 largest number
    NoOperation = 8,
    Temperature = 9, // p1 emissivity and compensation, p2 low alarm, p3 high alarm and reflection temperature
    AngleCorrection = 10,
};

enum class ShapeCode { Rectangle = 1, Polygon = 2, Circle = 4 };

// Some parameters hold two values, one in each of their lowest bytes.
constexpr int lowByte(int parameter)
{
    return parameter & 0xFF;
}

constexpr int secondByte(int parameter)
{
    return (parameter >> 8) & 0xFF;
}

constexpr int withLowByte(int parameter, int value)
{
    return (parameter & ~0xFF) | lowByte(value);
}

constexpr int withSecondByte(int parameter, int value)
{
    return (parameter & ~0xFF00) | lowByte(value) << 8;
}

// The compensation and the reflection temperature, -100..100 degrees, from their byte.
constexpr int signedDegrees(int byte)
{
    return byte > 100 ? byte - 256 : byte;
}

// What a row with a shape code that we don't know loads as. It covers nothing and is saved as it came.
struct UnknownShape : ShapeBase {
    explicit UnknownShape(int storedCode) : code(storedCode) {}

    void setImageRect() {}
    cv::Mat maskOver(cv::Rect) const { return {}; }
    void Draw(QPainter&) const {}
    bool PtInCtrl(QPoint, int* found) const { return offerHandle(handle::None, found); }
    bool Contains(QPoint) const { return false; }
    QPoint viewAnchor() const { return {}; }
    bool operator==(const UnknownShape& other) const { return code == other.code; }

    int code;
};

class Region {
public:
    using Shape = std::variant<ClustomRect, RePolygon, Circle, UnknownShape>;

    // The default region, which still wants a rebuild().
    Region() = default;
    // Ready for use on a camera of that size.
    Region(Shape outline, cv::Size imageSize);

    // After any change of the shape: derives its image coordinates, and the area and mask.
    void rebuild(cv::Size imageSize);
    // The part of the image box that lies inside the image, and over it 255 for the pixels of the shape.
    const cv::Rect& area() const { return m_area; }
    const cv::Mat& mask() const { return m_mask; }

    ShapeCode shapeCode() const;
    // Null if the shape is of another kind.
    ClustomRect* rectangle() { return std::get_if<ClustomRect>(&shape); }
    const ClustomRect* rectangle() const { return std::get_if<ClustomRect>(&shape); }
    Circle* circle() { return std::get_if<Circle>(&shape); }
    const Circle* circle() const { return std::get_if<Circle>(&shape); }
    RePolygon* polygon() { return std::get_if<RePolygon>(&shape); }
    const RePolygon* polygon() const { return std::get_if<RePolygon>(&shape); }

    // These go to the shape, whatever its kind.
    bool IsSelected() const;
    void SetSelected(bool selected);
    void Draw(QPainter& painter) const;
    bool PtInCtrl(QPoint point, int* handle) const;
    bool Contains(QPoint point) const;
    const QRect& imageBox() const;
    // Where its caption goes: the top left corner, or a polygon's first vertex.
    QPoint viewAnchor() const;

    // Comparisons see only what is saved, so not the selection.
    bool hasSameShape(const Region& other) const { return shape == other.shape; }
    bool operator==(const Region& other) const;
    bool operator!=(const Region& other) const { return !(*this == other); }

    RegionFunction function = RegionFunction::Defect;
    int p1 = 3;
    int p2 = 25;
    int p3 = 100;
    Shape shape = ClustomRect(QRect(QPoint(50, 50), QPoint(100, 100)));

private:
    cv::Rect m_area;
    cv::Mat m_mask;
};
