// The editor's tools for regions. Each acts on the shown camera, and only while it shows a template.
#pragma once

#include "mainwindow/editor/editorhost.h"

class CammerWidget;
class QAbstractButton;

class RegionTools {
public:
    RegionTools(const EditorContext& context, QAbstractButton& polygonButton);

    void SlotDrawRect() { takeUp(DrawingMode::Rectangle); }
    void SlotDrawCircle() { takeUp(DrawingMode::Circle); }
    // Begins a polygon, or ends the one under way.
    void SlotDrawPloygn();
    void SlotDrawHand() { takeUp(DrawingMode::Polygon, /*freeHand*/ true); }
    void SlotCopyArea();
    void SlotDeleteROI();
    void SlotDeleteAllROI();
    void putDown();

    // If the editor's detection has no region yet, and the settings and the operator want it.
    void offerAutomaticRegion();

private:
    void takeUp(DrawingMode mode, bool freeHand = false);
    void AutogenerationRegion(CammerWidget& view, int detection);
    // Null if the tools do not apply.
    CammerWidget* editedView() const;
    // False also if an alarm has changed what the editor shows in the meantime.
    bool confirm(const QString& question) const;

    EditorContext m_context;
    EditorState& m_editor;
    QAbstractButton& m_polygonButton;
};
