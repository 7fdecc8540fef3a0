// Turns a finger's presses, moves and releases on the template into picks, drags and new regions.
// Points are in view coordinates.
#pragma once

#include "core/monitorstate.h"
#include "inspection/region.h"

#include <optional>

class RegionEditor;

class RegionGestures {
public:
    RegionGestures(RegionEditor& editor, EditorState& state, ViewScale scale);

    // Whether a tap there ends the polygon under way, rather than adding a point to it.
    bool closesPolygon(QPoint point) const;

    void press(QPoint point);
    void move(QPoint point);
    void release();

    // Asks, then copies the selected region, or else the one selected before, to the point.
    void SlotCopyArea(QPoint point);
    // False if the polygon stays under way.
    bool SavePolygon();
    // Drops whatever is being drawn, and puts the tool away.
    void cancel();

    bool isIdle() const { return m_gesture == Gesture::Idle; }
    Qt::CursorShape cursorAt(QPoint point) const;

    // What is being drawn, for the painter.
    std::optional<Region::Shape> previewShape() const;
    const QPolygon& polygonPoints() const { return m_points; }

private:
    enum class Gesture { Idle, DrawingShape, DrawingPolygon, Moving, Resizing };

    void pressWithTool(QPoint point);
    void pressOnRegions(QPoint point);
    void addPolygonPoint(QPoint point);
    void dragRegion(QPoint point);
    void finishShape();
    void finishFreeHand();
    bool hasRoomOrWarns() const;

    RegionEditor& m_editor;
    EditorState& m_state;
    ViewScale m_scale;

    Gesture m_gesture = Gesture::Idle;
    bool m_pressed = false;
    int m_handle = handle::None;
    QPoint m_anchor;
    QPoint m_current;
    QPolygon m_points;
};
