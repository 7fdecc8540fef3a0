/*
 * Turns the release and template buttons of the editor into calls on the detection cycle, the
 * templates of the stations and the region saver. Skipping one camera and adding the frame of the
 * alarm both enter a release for that camera and then run SlotReCheck, which saves the edits and
 * has the cycle detect again. Skipping all cameras ends in releaseAllCameras instead. Since the
 * cycle goes on while a question is open, what was true before it, such as the held alarm or the
 * picture source, is tested again after it.
 */
#include "mainwindow/editor/alarmrelease.h"

#include "cameras/station/camerastation.h"
#include "cameras/view/cammerwidget.h"
#include "core/globals.h"
#include "core/io/controlport.h"
#include "core/operationlog.h"
#include "core/texts.h"
#include "core/wizardpara.h"
#include "mainwindow/cycle/detectioncycle.h"
#include "mainwindow/editor/regionsaver.h"
#include "mainwindow/screens/cameraviews.h"
#include "uikit/globalboxes.h"

namespace {

// Somebody has to have looked into the mould before an NG is waved through.
bool waitsForDoor()
{
    return gpWPara->isOn(Word::ReleaseNeedsDoor) && !gisSafeDoorOpen;
}

} // namespace

// The context is copied, but the saver is only referred to and has to outlive this object;
// DrawROIWidget declares it first for that reason.
AlarmRelease::AlarmRelease(const EditorContext& context, RegionSaver& saver) : m_context(context), m_saver(saver) {}

void AlarmRelease::SlotReCheck()
{
    // Saving comes before the new detection. If no alarm is held, or another one is held after the
    // save, the edits are still saved but nothing is detected again.
    const CameraStation* shown = shownStation();
    if (!saveForThisAlarm())
        return;
    const int first = shown ? shown->slot() : -1;
    m_context.cycle.redetect([this, first] {
        // The operator may have left the live images by the time this runs, and then the view is
        // not switched under his hands.
        if (first >= 0 && m_context.cycle.heldAlarm() && gSource == ImageSource::Live)
            followFailingCamera(first);
    });
}

void AlarmRelease::SlotNoCheckCur()
{
    if (!hasAccess(Word::ProtectDontDetect))
        return;
    if (waitsForDoor())
        return warn(text(Text::SafetyDoorClearsAlarm));

    // A camera shown alone is skipped by itself. With no single camera on view, the mould is
    // released for all of them.
    if (CameraStation* station = shownStation())
        skipCamera(*station);
    else
        skipAllCameras();
}

void AlarmRelease::SlotAddTemp()
{
    if (gSource == ImageSource::RecentNg)
        addRecentNgFrame();
    else if (gSource == ImageSource::Live && m_context.cycle.heldAlarm())
        addAlarmFrame();
}

void AlarmRelease::SlotTempDeleteCur()
{
    CameraStation* station = shownStation();
    if (!station)
        return;
    const int slot = station->data().shownTemplate;
    if (slot == 0)
        return warn(text(Text::FirstTemplateNeedsResample));
    // The source is tested after the question, because the editor may have moved on to other
    // pictures while the box was open.
    if (!ask(text(Text::AskDeleteTemplate)) || gSource != ImageSource::Template)
        return;

    station->templates().remove(m_context.state.editor.detection, slot);
    m_saver.retrainAtNextSave(station->slot());
    emit shownTemplateDeleted();
    // Slots count from 0 and the log from 1: template slot 2 of camera slot 0 is logged as camera
    // 1, template 3.
    m_context.log.InsertRecord(text(Text::LogTemplateDeleted).arg(station->slot() + 1).arg(slot + 1));
}

void AlarmRelease::SlotTempDeleteAll()
{
    for (CameraStation* station : m_context.views.stations()) {
        for (int detection = 0; detection < gDNum; ++detection)
            station->templates().removeAllButFirst(detection);
        // The template on view may be among those removed, so the view index goes back to 0, the
        // one that is kept.
        station->data().shownTemplate = 0;
        m_saver.retrainAtNextSave(station->slot());
    }
    m_context.log.InsertRecord(text(Text::DeleteAllTemplates));
}

void AlarmRelease::skipAllCameras()
{
    if (!confirmForThisAlarm(text(Text::AskSkipMouldAllCameras)) || !saveForThisAlarm())
        return;
    m_context.cycle.releaseAllCameras();
    m_context.log.InsertRecord(text(Text::LogSkipMouldAllCameras));
}

void AlarmRelease::skipCamera(CameraStation& station)
{
    if (station.data().ok && m_context.state.cycle.lastResultNg)
        return warn(text(Text::SwitchToAlarmCamera));
    if (!confirmForThisAlarm(text(Text::AskSkipMouldOneCamera).arg(station.slot() + 1)))
        return;

    // The release has to be entered before SlotReCheck starts the next detection. SlotReCheck also
    // saves, so nothing is saved here.
    m_context.cycle.releaseCamera(station, ImageState::ReleasedByDontDetect);
    m_context.log.InsertRecord(text(Text::LogSkipMouldOneCamera).arg(station.slot() + 1));
    SlotReCheck();
}

void AlarmRelease::addAlarmFrame()
{
    CameraStation* station = shownStation();
    if (!station || station->data().ok)
        return warn(text(Text::SwitchToAlarmCamera));
    // A frame taken as a template releases its camera too, so the door rule holds here as it does
    // for skipping.
    if (waitsForDoor())
        return warn(text(Text::SafetyDoorClearsAlarm));

    // The frame that the operator has looked at, even if the door re-detects while the question is open.
    const cv::Mat frame = station->data().aligned.image();
    const std::optional<int> alarm = m_context.cycle.heldAlarm();
    const int detection = m_context.state.cycle.currentDetection; // On a turntable the door can change the side.
    if (!mayAddTemplate() || m_context.cycle.heldAlarm() != alarm ||
        m_context.state.cycle.currentDetection != detection)
        return;

    addTemplate(*station, detection, frame);
    // Done at once, because SlotReCheck detects again right after. addRecentNgFrame has no
    // detection waiting and leaves the training to the next save.
    station->engine().VarTrain(detection);
    m_context.cycle.releaseCamera(*station, ImageState::ReleasedAsTemplate);
    SlotReCheck();
}

void AlarmRelease::addRecentNgFrame()
{
    CameraStation* station = shownStation();
    const int detection = m_context.state.editor.detection;
    const cv::Mat frame = station ? station->recentNg(detection).at(station->shownRecentNg()) : cv::Mat();
    // An empty frame also stands for no camera shown alone. It is tested first, so that no box
    // opens for nothing, and the source last, as it can change meanwhile.
    if (frame.empty() || !mayAddTemplate() || gSource != ImageSource::RecentNg)
        return;

    addTemplate(*station, detection, frame);
    m_saver.retrainAtNextSave(station->slot());
}

bool AlarmRelease::mayAddTemplate()
{
    if (gTempNum < 2) {
        warn(text(Text::SingleTemplateOnly));
        return false;
    }
    return hasAccess(Word::ProtectAddTemplate) && ask(text(Text::AskAddTemplate));
}

void AlarmRelease::addTemplate(CameraStation& station, int detection, const cv::Mat& frame)
{
    m_context.log.InsertRecord(text(Text::LogTemplateAdded).arg(station.slot() + 1));
    if (station.templates().add(detection, frame) && station.templates().lastSaveFailed())
        showNotice(text(Text::TemplateNotSaved));
}

void AlarmRelease::followFailingCamera(int first)
{
    // Starts with the camera on view, so the picture stays if that one still fails, and then wraps
    // round: with 4 cameras and first 2 the order is 2, 3, 0, 1.
    for (int ahead = 0; ahead < numCamera; ++ahead) {
        if (const int camera = (first + ahead) % numCamera; !m_context.views.stations()[camera]->data().ok) {
            emit stillFailing(camera);
            return;
        }
    }
}

bool AlarmRelease::hasAccess(Word protection)
{
    return !gpWPara->isOn(protection) || m_context.host.CheckPassword();
}

bool AlarmRelease::confirmForThisAlarm(const QString& question)
{
    const std::optional<int> alarm = m_context.cycle.heldAlarm();
    // Without an alarm no question appears. The values are compared, not just their presence: an
    // answer given for alarm 7 does not count once alarm 8 is held.
    return alarm && ask(question) && m_context.cycle.heldAlarm() == alarm;
}

bool AlarmRelease::saveForThisAlarm()
{
    const std::optional<int> alarm = m_context.cycle.heldAlarm();
    m_saver.SlotSaveData();
    return alarm && m_context.cycle.heldAlarm() == alarm;
}

CameraStation* AlarmRelease::shownStation() const
{
    CammerWidget* view = m_context.views.shownAlone();
    return view ? &view->station() : nullptr;
}
