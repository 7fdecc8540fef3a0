/*
 * Runs a small state machine: press() chooses a gesture from the drawing mode and what lies under
 * the finger, move() feeds it, and release() finishes it. The editor makes the actual changes to
 * regions. A tapped polygon is the exception, as its points last over many presses until
 * SavePolygon() or cancel(). press() doesn't ask closesPolygon(), so the caller has to ask first
 * and save instead. During a drag the region's mask lags behind its shape until the gesture ends.
 */
#include "cameras/view/regiongestures.h"

#include "cameras/view/regioneditor.h"
#include "core/texts.h"
#include "inspection/shapes/geometry.h"
#include "uikit/globalboxes.h"

namespace {

constexpr int closingReach = 9;
constexpr int smallestSide = 11;
constexpr int fewestVertices = 3;
constexpr int fewestFreeHandPoints = 6;
constexpr int mostStoredVertices = RePolygon::maxVertices - 1;
constexpr float steadyFinger = 3; // Image pixels that a finger may tremble without moving a region.

// By handle.
constexpr Qt::CursorShape resizeCursors[] = {
    Qt::SizeFDiagCursor, Qt::SizeVerCursor,   Qt::SizeBDiagCursor, Qt::SizeHorCursor,
    Qt::SizeHorCursor,   Qt::SizeBDiagCursor, Qt::SizeVerCursor,   Qt::SizeFDiagCursor,
};

Circle circleIn(const QRect& box)
{
    Circle circle;
    circle.viewBox = box;
    circle.UpdateAll();
    return circle;
}

// A box that was dragged up or to the left has a negative size.
bool isLargeEnough(const Region::Shape& shape)
{
    // A polygon would make std::get throw; finishShape() passes only what previewShape() returns,
    // a circle or a rectangle.
    const Circle* circle = std::get_if<Circle>(&shape);
    const QRect& box = circle ? circle->viewBox : std::get<ClustomRect>(shape).viewRect;
    // Both corners count: a drag from 100 to 110 gives a width of 11 and just passes.
    return box.width() >= smallestSide && box.height() >= smallestSide;
}

} // namespace

RegionGestures::RegionGestures(RegionEditor& editor, EditorState& state, ViewScale scale)
    : m_editor(editor), m_state(state), m_scale(scale)
{
}

bool RegionGestures::closesPolygon(QPoint point) const
{
    if (m_state.drawingMode != DrawingMode::Polygon || m_state.freeHand || m_points.isEmpty())
        return false;
    const QPoint distance = point - m_points.first();
    // A tap 9 pixels off in both directions still closes; 10 in either does not.
    return std::abs(distance.x()) <= closingReach && std::abs(distance.y()) <= closingReach;
}

void RegionGestures::press(QPoint point)
{
    m_pressed = true;
    m_gesture = Gesture::Idle;
    if (m_state.drawingMode == DrawingMode::Off)
        pressOnRegions(point);
    else
        pressWithTool(keptOnScreen(point));
}

void RegionGestures::pressWithTool(QPoint point)
{
    m_anchor = m_current = point;
    m_gesture = m_state.drawingMode == DrawingMode::Polygon ? Gesture::DrawingPolygon : Gesture::DrawingShape;
    if (m_gesture == Gesture::DrawingPolygon && !m_state.freeHand)
        addPolygonPoint(point);
}

void RegionGestures::pressOnRegions(QPoint point)
{
    m_points.clear();
    m_anchor = point;
    // With a region selected, a press elsewhere only deselects; it takes another press to pick a
    // different one.
    if (!m_editor.GetSelectedRect()) {
        if (m_editor.PtInRect(point))
            m_gesture = Gesture::Moving;
    } else if (m_editor.PtInRegion(point)) {
        // The handle is tested first, as a point can be on both, and m_handle keeps it for the
        // drag.
        m_gesture = m_editor.selected()->PtInCtrl(point, &m_handle) ? Gesture::Resizing : Gesture::Moving;
    } else {
        m_editor.leaveSelection();
    }
}

void RegionGestures::addPolygonPoint(QPoint point)
{
    if (m_points.size() < RePolygon::maxVertices) {
        m_points << point;
        return;
    }
    // A tap past the limit is dropped and takes the last point with it, which leaves as many as
    // SavePolygon() stores.
    m_points.removeLast();
    warn(text(Text::PolygonVertexLimit));
}

void RegionGestures::move(QPoint point)
{
    // Also runs without a press, so cursorAt() knows of a region that was flagged elsewhere.
    m_editor.GetSelectedRect();
    if (!m_pressed)
        return;
    switch (m_gesture) {
    case Gesture::DrawingShape: m_current = keptOnScreen(point); break;
    case Gesture::DrawingPolygon:
        if (m_state.freeHand && m_points.size() < mostStoredVertices)
            m_points << keptOnScreen(point);
        break;
    case Gesture::Moving: dragRegion(point); break;
    // The anchor moves along, so each call resizes by the stretch since the last one.
    case Gesture::Resizing: m_editor.resizeSelected(m_handle, std::exchange(m_anchor, point), point); break;
    case Gesture::Idle: break;
    }
}

void RegionGestures::dragRegion(QPoint point)
{
    const QPoint shift = point - m_anchor;
    // Measured in image pixels: at a scale of 0.5, a shift of 1 is 2 and is ignored, a shift of 2
    // is 4 and moves the region. The anchor stays for an ignored or refused shift, so slow
    // movement adds up.
    const bool trembles =
        std::abs(shift.x()) / m_scale.x < steadyFinger && std::abs(shift.y()) / m_scale.y < steadyFinger;
    if (!trembles && m_editor.shiftSelected(shift))
        m_anchor = point;
}

void RegionGestures::release()
{
    m_pressed = false;
    switch (m_gesture) {
    case Gesture::DrawingShape: finishShape(); break;
    case Gesture::DrawingPolygon:
        if (m_state.freeHand)
            finishFreeHand();
        break;
    case Gesture::Moving:
    case Gesture::Resizing:
        m_editor.rebuildSelected();
        m_gesture = Gesture::Idle;
        break;
    case Gesture::Idle: break;
    }
}

void RegionGestures::finishShape()
{
    // Must come before the gesture goes idle, since previewShape() returns nothing after that.
    const std::optional<Region::Shape> shape = previewShape();
    m_gesture = Gesture::Idle;
    if (shape && isLargeEnough(*shape)) {
        // With no room the tool stays in hand; in the other cases cancel() puts it away.
        if (!hasRoomOrWarns())
            return;
        m_editor.add(*shape);
    }
    cancel();
}

void RegionGestures::finishFreeHand()
{
    if (m_points.size() < fewestFreeHandPoints)
        cancel();
    else
        SavePolygon();
}

bool RegionGestures::SavePolygon()
{
    if (m_state.drawingMode != DrawingMode::Polygon || m_points.size() < fewestVertices || !hasRoomOrWarns())
        return false;
    m_editor.add(RePolygon(std::min(m_points.size(), mostStoredVertices), m_points.constData()));
    cancel();
    return true;
}

void RegionGestures::SlotCopyArea(QPoint point)
{
    if (m_editor.isEmpty() || !ask(text(Text::AskCopyRegion)))
        return;
    // An alarm may have taken over the editor while the question stood.
    if (gSource == ImageSource::Template && !m_editor.isEmpty() && hasRoomOrWarns())
        m_editor.copyTo(point);
}

void RegionGestures::cancel()
{
    // Ends the drag where the region now stands; nothing is moved back, but the mask must catch
    // up.
    if (m_gesture == Gesture::Moving || m_gesture == Gesture::Resizing)
        m_editor.rebuildSelected();
    m_gesture = Gesture::Idle;
    m_points.clear();
    m_state.drawingMode = DrawingMode::Off;
}

bool RegionGestures::hasRoomOrWarns() const
{
    if (!m_editor.isFull())
        return true;
    warn(text(Text::RegionLimitReached));
    return false;
}

Qt::CursorShape RegionGestures::cursorAt(QPoint point) const
{
    if (m_gesture == Gesture::DrawingShape || m_gesture == Gesture::DrawingPolygon)
        return Qt::CrossCursor;
    if (m_gesture == Gesture::Moving)
        return Qt::SizeAllCursor;

    int found = handle::None;
    // The table has cursors for eight handles, so a polygon, with its own number of vertices, must
    // not index it.
    if (const Region* region = m_editor.selected(); region && region->PtInCtrl(point, &found))
        return region->polygon() ? Qt::SizeFDiagCursor : resizeCursors[found];
    return m_editor.PtInRectMove(point) ? Qt::SizeAllCursor : Qt::ArrowCursor;
}

std::optional<Region::Shape> RegionGestures::previewShape() const
{
    if (m_gesture != Gesture::DrawingShape || m_current == m_anchor)
        return std::nullopt;
    const QRect box(m_anchor, m_current);
    if (m_state.drawingMode == DrawingMode::Circle)
        return circleIn(box);
    return ClustomRect(box);
}
