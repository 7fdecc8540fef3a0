/*
 * Edits a region's shape by asking which kind it holds and then changing that kind's own geometry.
 * Rectangles and circles share one path through their bounding box, which CheckInRange limits,
 * while polygons are moved by their vertices. Wherever a circle's box changes here, its UpdateAll
 * follows.
 */
#include "cameras/view/shapeedits.h"

#include "core/globals.h"
#include "inspection/shapes/geometry.h"

namespace {

// Null for a polygon.
QRect* viewBoxOf(Region& region)
{
    if (ClustomRect* rectangle = region.rectangle())
        return &rectangle->viewRect;
    return region.circle() ? &region.circle()->viewBox : nullptr;
}

bool shiftPolygon(RePolygon& polygon, QPoint shift)
{
    // Only the edge that it moves towards can stop it, so one that touches an edge still slides along that.
    const QRect moved = polygon.vertices.boundingRect().translated(shift);
    // QRect's right() is the last column inside, so three pixels stay free on each side: with
    // gShowW at 1024 the outline may reach column 1020.
    const bool leaves = (shift.x() < 0 && moved.left() < 3) || (shift.x() > 0 && moved.right() > gShowW - 4) ||
                        (shift.y() < 0 && moved.top() < 3) || (shift.y() > 0 && moved.bottom() > gShowH - 4);
    if (!leaves)
        polygon.vertices.translate(shift);
    return !leaves;
}

} // namespace

bool shiftShape(Region& region, QPoint shift)
{
    if (RePolygon* polygon = region.polygon())
        return shiftPolygon(*polygon, shift);
    if (QRect* box = viewBoxOf(region)) {
        box->translate(shift);
        CheckInRange(box, /*keepSize*/ true);
    }
    // The box was moved through a pointer, so the circle itself has to catch up.
    if (Circle* circle = region.circle())
        circle->UpdateAll();
    return true;
}

void placeShape(Region& region, QPoint point)
{
    if (RePolygon* polygon = region.polygon()) {
        // Each vertex is limited separately, so near an edge the polygon may change its form,
        // whereas shiftPolygon moves all of it or nothing.
        const QPoint shift = point - polygon->viewAnchor();
        for (QPoint& vertex : polygon->vertices)
            vertex = keptOnScreen(vertex + shift);
    } else if (const QRect* box = viewBoxOf(region)) {
        // From a centre of (100, 80) to the point (130, 60) the shift is (30, -20). At the
        // screen's edge the centre can end up off the point.
        shiftShape(region, point - box->center());
    }
}

void dragHandle(Region& region, int handle, QPoint from, QPoint to, ViewScale scale)
{
    if (ClustomRect* rectangle = region.rectangle()) {
        rectangle->Resize(handle, from, to);
        clampEdges(*rectangle);
    } else if (Circle* circle = region.circle()) {
        circle->Resize(handle, from, to);
        clampEdges(*circle);
    } else if (RePolygon* polygon = region.polygon()) {
        polygon->Resize(handle, from, to, scale.x, scale.y);
    }
}

void clampEdges(ClustomRect& rectangle)
{
    CheckInRange(&rectangle.viewRect, /*keepSize*/ false);
}

void clampEdges(Circle& circle)
{
    // The order counts: the box is rebuilt from the edited circle, then limited, and UpdateAll
    // comes last because the box has changed again.
    circle.UpdateRect();
    CheckInRange(&circle.viewBox, /*keepSize*/ false);
    circle.UpdateAll();
}
