// The region and template editor: chooses what the camera views show, and leads to the tools that change it.
// While an alarm holds the machine, its Live page is where the operator releases it.
#pragma once

#include "mainwindow/editor/alarmrelease.h"
#include "mainwindow/editor/editorcolumn.h"
#include "mainwindow/editor/editorpictures.h"
#include "mainwindow/editor/regionsaver.h"
#include "mainwindow/editor/regiontools.h"

class DrawROIWidget : public EditorColumn {
    Q_OBJECT

public:
    DrawROIWidget(const EditorContext& context, QWidget* parent);

    // Opens the editor; the caller has set the display state to Alarm or Editing.
    void Reset();
    // Closes it without saving.
    void Restart();
    void ChangeDetectNum(int count) { listDetections(count); }

    RegionTools& tools() { return m_tools; }
    AlarmRelease& release() { return m_release; }

signals:
    void sourceChanged();
    void closed();
    void helpRequested();

protected:
    // The camera views keep what they draw out from under the column.
    void moveEvent(QMoveEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void announceColumn();
    void connectControls();
    void SlotChangeSource(ImageSource source);
    void SlotChangeCamera(int camera);
    void SlotChangeDetect(int detection);
    void SlotChangePage();
    void SlotShowHide();
    void SlotChangeOp();
    void SlotAutoChange();
    void SlotTempLast() { stepPicture(-1); }
    void SlotTempNext() { stepPicture(1); }
    void SlotReturn();

    void showSource(ImageSource source);
    void stepPicture(int step);
    void noteSharedRegions(int detection);
    void endEditing();
    bool inAlarm() const { return m_context.state.cycle.inAlarm(); }

    EditorContext m_context;
    EditorState& m_editor;
    EditorPictures m_pictures;
    RegionSaver m_saver;
    RegionTools m_tools;
    AlarmRelease m_release;
    bool m_editingRegions = false;
    bool m_atLeft = false;
    bool m_sharedRegionsNoted = false;
};
