// The operator's three ways out of an alarm, and the upkeep of the templates, which shares a button with them.
#pragma once

#include "mainwindow/editor/editorhost.h"

#include <QObject>

namespace cv {
class Mat;
}
class CameraStation;
class RegionSaver;

class AlarmRelease : public QObject {
    Q_OBJECT

public:
    AlarmRelease(const EditorContext& context, RegionSaver& saver);

    void SlotReCheck();
    void SlotNoCheckCur();
    void SlotAddTemp();
    void SlotTempDeleteCur();
    // All but the first of each detection.
    void SlotTempDeleteAll();

signals:
    // The alarm still holds, and this camera is the one to look at.
    void stillFailing(int camera);
    void shownTemplateDeleted();

private:
    void skipAllCameras();
    void skipCamera(CameraStation& station);
    void addAlarmFrame();
    void addRecentNgFrame();
    bool mayAddTemplate();
    void addTemplate(CameraStation& station, int detection, const cv::Mat& frame);
    void followFailingCamera(int first);

    bool hasAccess(Word protection);
    // The cycle goes on while a box is open, so the alarm may be over, or another one, when the answer comes.
    bool confirmForThisAlarm(const QString& question);
    bool saveForThisAlarm();
    CameraStation* shownStation() const;

    EditorContext m_context;
    RegionSaver& m_saver;
};
