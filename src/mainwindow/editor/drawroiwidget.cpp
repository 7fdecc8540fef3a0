/*
 * Drives the editor column: it decides which source, camera and detection are on view and hands
 * drawing, saving and releasing to its helper objects. Choices in the combo boxes run through
 * SlotChangeSource, SlotChangeCamera and SlotChangeDetect into showSource, which sets gSource,
 * ends the editing under way, refills the views and picks the buttons to show. Reset opens the
 * editor, and Restart closes it by setting gSource to EditorClosed, which SlotChangeSource
 * respects. Whether an alarm is held is read afresh from the shared cycle state, as it can change
 * while a box is open.
 */
#include "mainwindow/editor/drawroiwidget.h"

#include "cameras/station/camerastation.h"
#include "cameras/view/cammerwidget.h"
#include "mainwindow/cycle/cyclerules.h"
#include "mainwindow/cycle/detectioncycle.h"
#include "mainwindow/screens/cameraviews.h"
#include "uikit/controls/colorbutton.h"
#include "uikit/controls/combobox.h"
#include "uikit/globalboxes.h"
#include "uikit/pads/numberinput.h"
#include "uikit/pads/numcharinput.h"

#include <utility>

namespace {

// The steps build on each other, so their order counts. If a side has 2 slots, detection 3 becomes
// 1 when side B follows side A; if side A is not in use, the next step then leads to the product
// slot of side B.
int twoSidedDetectionToEdit(int detection)
{
    const bool followsSideA = isOn(Word::SharedParameters) || !gpWPara->usesSide(Side::B);
    if (detection >= slotsPerSide && followsSideA)
        detection -= slotsPerSide;
    if (detection < slotsPerSide && !gpWPara->usesSide(Side::A))
        detection = detectionOf(productSlot, Side::B);
    // With product detection off, its slot has nothing to edit, so the next detection is taken.
    if (slotOf(detection) == productSlot && !isOn(Word::ProductDetection))
        ++detection;
    // The steps above may lead past the detections in use; 0 is the way back into the range.
    return detection < gDNum ? detection : 0;
}

// The current one, unless that is switched off or only follows another.
int detectionToEdit(int current)
{
    if (gpWPara->isTwoSided())
        return twoSidedDetectionToEdit(current);
    // Lifts the product detection, which is off, to the mould detection and leaves later ones as
    // they are.
    if (!gpWPara->isEnabled(productDetection))
        return std::max(current, mouldDetection);
    return gpWPara->sharesRegions() ? productDetection : current;
}

} // namespace

// The buttons exist once the base class is built, so m_tools can be given one here. The other
// members are built in the order of their declaration: m_pictures needs m_editor, and m_release
// needs m_saver.
DrawROIWidget::DrawROIWidget(const EditorContext& context, QWidget* parent)
    : EditorColumn(parent),
      m_context(context),
      m_editor(context.state.editor),
      m_pictures(m_editor),
      m_saver(context.views.stations(), context.log),
      m_tools(context, button(Text::DrawPolygon)),
      m_release(context, m_saver)
{
    connectControls();
    connect(&m_release, &AlarmRelease::stillFailing, this, &DrawROIWidget::SlotChangeCamera);
    connect(&m_release, &AlarmRelease::shownTemplateDeleted, this, &DrawROIWidget::SlotTempNext);

    for (CammerWidget* view : context.views.all()) {
        connect(view, &CammerWidget::polygonClosed, this, [this] { m_tools.SlotDrawPloygn(); });
        // showChoice blocks the signal of the combo box, so this only brings the box into line and
        // does not run SlotChangeCamera.
        connect(view, &CammerWidget::cameraChosen, this, [this](int camera) { showChoice(cameraCombo(), camera); });
    }
}

void DrawROIWidget::Reset()
{
    m_editingRegions = false;
    for (CameraStation* station : m_context.views.stations())
        station->BackMask();

    const int current = m_context.state.cycle.currentDetection;
    // An alarm keeps the detection that raised it, even if its regions follow another. Otherwise
    // the editor opens on the detection whose regions count.
    m_editor.detection = inAlarm() ? current : detectionToEdit(current);
    showChoice(detectionCombo(), m_editor.detection);
    showSource(inAlarm() ? ImageSource::Live : ImageSource::Template);
    show();
}

void DrawROIWidget::Restart()
{
    m_context.state.cycle.display = DisplayState::Waiting;
    // From here on SlotChangeSource leaves the source alone, until Reset opens the editor again
    // through showSource.
    gSource = ImageSource::EditorClosed;
    m_editor.record = {};
    endEditing();
    for (CameraStation* station : m_context.views.stations())
        station->display(station->data().working);
    hide();
    emit closed();
}

void DrawROIWidget::connectControls()
{
    const std::pair<Text, std::function<void()>> actions[] = {
        {Text::DisplaySwitch, [this] { SlotShowHide(); }},
        {Text::EndSettings, [this] { SlotReturn(); }},
        {Text::ChangeArea, [this] { SlotChangeOp(); }},
        {Text::DrawRectangle, [this] { m_tools.SlotDrawRect(); }},
        {Text::DrawCircle, [this] { m_tools.SlotDrawCircle(); }},
        {Text::DrawPolygon, [this] { m_tools.SlotDrawPloygn(); }},
        {Text::DrawFreehand, [this] { m_tools.SlotDrawHand(); }},
        {Text::CopyCurrent, [this] { m_tools.SlotCopyArea(); }},
        {Text::DeleteThisRegion, [this] { m_tools.SlotDeleteROI(); }},
        {Text::DeleteAllRegions, [this] { m_tools.SlotDeleteAllROI(); }},
        {Text::SkipDetection, [this] { m_release.SlotNoCheckCur(); }},
        {Text::Redetect, [this] { m_release.SlotReCheck(); }},
        {Text::Help, [this] { emit helpRequested(); }},
        {Text::LiveOrTemplate, [this] { SlotAutoChange(); }},
        {Text::PreviousPicture, [this] { SlotTempLast(); }},
        {Text::NextPicture, [this] { SlotTempNext(); }},
        {Text::DeleteTemplate, [this] { m_release.SlotTempDeleteCur(); }},
        {Text::AddAsTemplate, [this] { m_release.SlotAddTemp(); }},
    };
    for (const auto& [name, action] : actions)
        connect(&button(name), &ColorButton::clicked, this, action);

    const auto chosen = qOverload<int>(&ComboBox::currentIndexChanged);
    connect(&sourceCombo(), chosen, this, [this](int index) { SlotChangeSource(static_cast<ImageSource>(index)); });
    connect(&cameraCombo(), chosen, this, &DrawROIWidget::SlotChangeCamera);
    connect(&detectionCombo(), chosen, this, &DrawROIWidget::SlotChangeDetect);
}

void DrawROIWidget::SlotChangeSource(ImageSource source)
{
    // In an alarm the editor has opened without asking who is there.
    const bool refused = source == ImageSource::Template && inAlarm() && !m_context.host.CheckPassword();
    // The password box may have been open while the editor was closed. Going on would open a page
    // of a closed editor.
    if (gSource == ImageSource::EditorClosed)
        return;
    // A refusal returns to the source on view, or to Live if that was the template itself.
    // showSource runs all the same, to set the combo box back.
    if (refused)
        source = gSource == ImageSource::Template ? ImageSource::Live : gSource;
    showSource(source);
}

void DrawROIWidget::SlotChangeCamera(int camera)
{
    // The entry after the last camera stands for all of them, which only Live can show. With 4
    // cameras, index 4 shows all in Live, but camera index 3 with another source.
    m_context.views.show(gSource == ImageSource::Live ? camera : std::min(camera, numCamera - 1));
    SlotChangeSource(gSource);
}

void DrawROIWidget::SlotChangeDetect(int detection)
{
    if (slotOf(detection) == productSlot && !isOn(Word::ProductDetection)) {
        warn(text(Text::ProductDetectionOffForEditing));
        detection = mouldDetection;
    }
    noteSharedRegions(detection);
    // While live frames are on view the choice is not taken, and the combo box goes back to the
    // detection being edited.
    if (showsLiveFrames())
        return showChoice(detectionCombo(), m_editor.detection);

    // Editing ends while m_editor.detection still names the old detection.
    endEditing();
    m_editor.detection = detection;
    showChoice(detectionCombo(), detection);
    SlotChangeSource(gSource);
    // Tested again, because a refused password may have turned the template page into the live
    // one.
    if (!showsLiveFrames())
        m_tools.offerAutomaticRegion();
}

void DrawROIWidget::SlotChangePage()
{
    showPage({gSource, m_editingRegions, inAlarm()}, m_atLeft);
}

void DrawROIWidget::SlotShowHide()
{
    m_atLeft = !m_atLeft;
    SlotChangePage();
}

void DrawROIWidget::SlotChangeOp()
{
    m_editingRegions = !m_editingRegions;
    SlotChangePage();
}

void DrawROIWidget::SlotAutoChange()
{
    if (inAlarm() && m_context.views.shownAlone())
        SlotChangeSource(gSource == ImageSource::Live ? ImageSource::Template : ImageSource::Live);
}

void DrawROIWidget::SlotReturn()
{
    gpNumPad->HideUpdate();
    gpNumCharPad->HideUpdate();
    endEditing();
    m_saver.SlotSaveData();

    // Asked only now: an alarm may have come or gone while the operator thought about saving.
    if (inAlarm()) {
        // The alarm still holds the machine, so the editor stays open on the page with the release
        // buttons.
        showSource(ImageSource::Live);
    } else {
        Restart();
        if (gFromTrain)
            m_context.cycle.BackTrain();
    }
    for (CameraStation* station : m_context.views.stations())
        station->SetTempRoi();
}

void DrawROIWidget::showSource(ImageSource source)
{
    CameraViews& views = m_context.views;
    m_atLeft = false;
    gSource = source;
    showChoice(sourceCombo(), static_cast<int>(source));
    // Turning to other pictures during an alarm shows that somebody is attending to it.
    if (inAlarm() && source != ImageSource::Live)
        m_context.cycle.silenceAlarm();

    endEditing();
    // The other sources show one camera at a time, so the view of all cameras gives way to the
    // first. The combo box is set after this, to name the camera really shown.
    if (source != ImageSource::Live && !views.shownAlone())
        views.show(0);
    showChoice(cameraCombo(), m_context.state.view.shownCamera);

    for (CammerWidget* view : views.all()) {
        if (source == ImageSource::Live || view == views.shownAlone())
            m_pictures.showFirst(view->station());
        if (source == ImageSource::Live && inAlarm())
            view->resetAlarmMarks();
        view->SetCheckBoxState();
        view->ShowHideCheckBox(source == ImageSource::Template && isOn(Word::ShowCavityNumbers));
    }
    SlotChangePage();
    emit sourceChanged();
}

void DrawROIWidget::stepPicture(int step)
{
    if (CammerWidget* view = m_context.views.shownAlone()) {
        m_pictures.step(view->station(), step);
        view->update();
    }
}

// Once in a run: the regions of this detection are going to be overwritten by those of the one that it follows.
void DrawROIWidget::noteSharedRegions(int detection)
{
    const bool twoSided = gpWPara->isTwoSided();
    const bool follows = gpWPara->sharesRegions() && detection >= (twoSided ? slotsPerSide : mouldDetection);
    // The exchange stands last, so the flag is used up only when the note is really due; a call
    // that fails an earlier test leaves it for later.
    if (follows && gSource == ImageSource::Template && !std::exchange(m_sharedRegionsNoted, true))
        warn(text(twoSided ? Text::SameParametersLeftRightNote : Text::SameParametersNote));
}

void DrawROIWidget::endEditing()
{
    m_tools.putDown();
    for (CammerWidget* view : m_context.views.all()) {
        // Back to the first template, so an index reached by stepping is not carried over to
        // another detection or source.
        view->station().data().shownTemplate = 0;
        view->DeselectROI();
        view->ShowHideROIPara();
        view->ShowHideCheckBox(false);
    }
}

void DrawROIWidget::moveEvent(QMoveEvent* event)
{
    EditorColumn::moveEvent(event);
    announceColumn();
}

void DrawROIWidget::showEvent(QShowEvent* event)
{
    EditorColumn::showEvent(event);
    announceColumn();
}

void DrawROIWidget::hideEvent(QHideEvent* event)
{
    EditorColumn::hideEvent(event);
    announceColumn();
}

void DrawROIWidget::announceColumn()
{
    // Qt has already updated isVisible when the show and hide events arrive. The empty rectangle
    // of a hidden column gives the views their whole area back.
    m_context.state.editor.column = isVisible() ? geometry() : QRect();
    m_context.views.repaint();
}
