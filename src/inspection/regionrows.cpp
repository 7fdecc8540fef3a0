/*
 * Translates detections and regions to and from rows of whole numbers separated by spaces. Reading
 * depends on order alone: parameters, function, shape code and output come first, then for a known
 * shape a vertex count and its geometry, so parse and toText must change together. A parsed region
 * has a shape but no area or mask until its rebuild.
 */
#include "inspection/regionrows.h"

#include "inspection/shapes/geometry.h"

#include <QStringList>
#include <QTextStream>

#include <optional>

namespace {

// A circle's two radii share one number.
constexpr quint32 innerRadiusFactor = 65536;

class NumberReader {
public:
    // Base 10 is set because the default detects prefixes and would read 010 as 8. The stream
    // reads from the caller's string, which must outlive it.
    explicit NumberReader(QString* text) : m_stream(text, QIODevice::ReadOnly) { m_stream.setIntegerBase(10); }

    int next()
    {
        // A missing or unreadable number yields 0. The stream keeps its first error, so foundAll
        // can be asked once at the end.
        int number = 0;
        m_stream >> number;
        return number;
    }

    QPoint nextPoint()
    {
        const int x = next();
        return keptOnScreen({x, next()});
    }

    bool foundAll() const { return m_stream.status() == QTextStream::Ok; }

private:
    QTextStream m_stream;
};

ClustomRect readRectangle(NumberReader& numbers)
{
    // Read in a statement of its own, since the order in which function arguments are evaluated is
    // not fixed.
    const QPoint topLeft = numbers.nextPoint();
    return ClustomRect(QRect(topLeft, numbers.nextPoint()));
}

Circle readCircle(NumberReader& numbers)
{
    const QPoint centre = numbers.nextPoint();
    // Unsigned, so that even a negative number splits into two halves of 0 to 65535.
    const auto radii = static_cast<quint32>(numbers.next());
    return {centre, static_cast<int>(radii % innerRadiusFactor), static_cast<int>(radii / innerRadiusFactor)};
}

std::optional<Region::Shape> readPolygon(NumberReader& numbers, int vertexCount)
{
    // Checked before the polygon is allocated, so a damaged count cannot ask for a huge one.
    if (vertexCount < 1 || vertexCount > RePolygon::maxVertices)
        return std::nullopt;
    QPolygon vertices(vertexCount);
    for (QPoint& vertex : vertices)
        vertex = numbers.nextPoint();
    return RePolygon(vertices);
}

std::optional<Region::Shape> readShape(NumberReader& numbers, int code)
{
    // Taken for rectangles and circles too, whose rows hold a 0 in this place; skipping it would
    // shift the numbers that follow.
    const int vertexCount = numbers.next();
    switch (static_cast<ShapeCode>(code)) {
    case ShapeCode::Rectangle: return readRectangle(numbers);
    case ShapeCode::Circle: return readCircle(numbers);
    case ShapeCode::Polygon: return readPolygon(numbers, vertexCount);
    }
    return UnknownShape(code);
}

QString joined(std::initializer_list<qint64> numbers)
{
    QStringList texts;
    for (const qint64 number : numbers)
        texts << QString::number(number);
    return texts.join(' ');
}

QString geometryText(const ClustomRect& rectangle)
{
    const QRect& box = rectangle.viewRect;
    return joined({0, box.left(), box.top(), box.right(), box.bottom()});
}

QString geometryText(const Circle& circle)
{
    // Radius 50 with inner radius 20 gives 20 * 65536 + 50 = 1310770. The 64-bit product cannot
    // overflow.
    const qint64 radii = qint64{circle.innerRadius} * innerRadiusFactor + circle.radius;
    return joined({0, circle.centre.x(), circle.centre.y(), radii});
}

QString geometryText(const RePolygon& polygon)
{
    QString text = QString::number(polygon.vertices.size()) + ' ';
    for (const QPoint& vertex : polygon.vertices)
        text += joined({vertex.x(), vertex.y()}) + ' ';
    return text;
}

QString geometryText(const UnknownShape&)
{
    return {};
}

} // namespace

DetectionRow DetectionRow::parse(QString text)
{
    NumberReader numbers(&text);
    DetectionRow row;
    // Numbers missing from a short row read as 0, and nothing reports it here.
    row.regionCount = numbers.next();
    for (int& flag : row.cavityFlags)
        flag = numbers.next();
    return row;
}

QString DetectionRow::toText() const
{
    QString text = QString::number(regionCount);
    for (const int flag : cavityFlags)
        text += ' ' + QString::number(flag);
    return text;
}

RegionRow RegionRow::parse(QString text)
{
    NumberReader numbers(&text);
    RegionRow row;
    row.region.p1 = numbers.next();
    row.region.p2 = numbers.next();
    row.region.p3 = numbers.next();
    // Taken as it stands, even if no enumerator has that number; isKnown tells such functions
    // apart.
    row.region.function = static_cast<RegionFunction>(numbers.next());
    const int shapeCode = numbers.next();
    const int output = numbers.next();
    // An output out of range falls back to 0 without marking the row as damaged.
    row.cavityOutput = output >= 0 && output < cavityOutputCount ? output : 0;

    const std::optional<Region::Shape> shape = readShape(numbers, shapeCode);
    if (shape)
        row.region.shape = *shape;
    else
        row = {};
    // Set last: the shape's numbers must have been read, and the reset above would clear the flag.
    // After that reset the row holds the default region, not the parameters already read.
    row.damaged = !shape || !numbers.foundAll();
    return row;
}

QString RegionRow::toText() const
{
    const QString head = joined({region.p1, region.p2, region.p3, static_cast<int>(region.function),
                                 static_cast<int>(region.shapeCode()), cavityOutput});
    return head + ' ' + std::visit([](const auto& shape) { return geometryText(shape); }, region.shape);
}
