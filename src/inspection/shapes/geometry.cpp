/*
 * Decides whether two positions are close enough to count as touching, and pulls coordinates and
 * rectangles back inside the screen. The clamps share one margin, so keptOnScreen() also serves as
 * a test: a point that it returns unchanged lies within the limits.
 */
#include "inspection/shapes/geometry.h"

#include "core/globals.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int screenMargin = 3;

int keptWithin(int value, int extent)
{
    return value < screenMargin ? screenMargin : std::min(value, extent - screenMargin);
}

// If the span is too long to fit, its far end wins.
int shiftOnto(int first, int last, int extent)
{
    // With an extent of 800, a span of -10..50 moves by 13 to 3..63, and one of 700..820 moves by
    // -23 to 677..797.
    return std::min(std::max(0, screenMargin - first), extent - screenMargin - last);
}

} // namespace

bool PointAround(QPoint a, QPoint b, int tolerance)
{
    return LineAround(a.x(), b.x(), tolerance) && LineAround(a.y(), b.y(), tolerance);
}

bool LineAround(int a, int b, int tolerance)
{
    // The comparison is strict: a tolerance of 1 counts as 3 and accepts a difference of up to 2.
    return std::abs(a - b) < std::clamp(tolerance, 3, 50);
}

bool LineAround(int a, int b, int along, int low, int high, int tolerance)
{
    return LineAround(a, b, tolerance) && low <= along && along <= high;
}

void CheckInRange(int* value, int horizontal)
{
    *value = keptWithin(*value, horizontal ? gShowW : gShowH);
}

void CheckInRange(QRect* rect, bool keepSize)
{
    // An edge dragged past its opposite leaves left greater than right, so the corners are put in
    // order before anything is clamped.
    const QPoint first(std::min(rect->left(), rect->right()), std::min(rect->top(), rect->bottom()));
    const QPoint last(std::max(rect->left(), rect->right()), std::max(rect->top(), rect->bottom()));
    if (keepSize)
        *rect = QRect(first, last)
                    .translated(shiftOnto(first.x(), last.x(), gShowW), shiftOnto(first.y(), last.y(), gShowH));
    else
        *rect = QRect(keptOnScreen(first), keptOnScreen(last));
}

void CheckInRange(int* value, int, int, int horizontal)
{
    CheckInRange(value, horizontal);
}

void CheckInRange(QRect* rect, int, int, bool keepSize)
{
    CheckInRange(rect, keepSize);
}

QPoint keptOnScreen(QPoint point)
{
    return {keptWithin(point.x(), gShowW), keptWithin(point.y(), gShowH)};
}
