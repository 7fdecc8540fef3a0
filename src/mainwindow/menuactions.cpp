/*
 * Connects the side menu's buttons to actions on the detection cycle, the views and the other
 * screens. Most actions pass through isFree, which refuses while another screen is busy, or
 * through mayAct, which also asks for the password. Where a question follows, isFree is asked once
 * more before anything changes.
 */
#include "mainwindow/menuactions.h"

#include "cameras/discovery/serialnumbers.h"
#include "cameras/station/camerastation.h"
#include "cameras/station/framefiles.h"
#include "core/operationlog.h"
#include "core/panel.h"
#include "core/programfolder.h"
#include "mainwindow/cycle/cyclerules.h"
#include "mainwindow/cycle/detectioncycle.h"
#include "mainwindow/screens/cameraviews.h"
#include "mainwindow/screens/screens.h"
#include "settings/settingshost.h"
#include "uikit/controls/colorbutton.h"
#include "uikit/globalboxes.h"

MenuActions::MenuActions(const EditorContext& context, Screens& screens) : m_context(context), m_screens(screens)
{
    const std::pair<Text, std::function<void()>> actions[] = {
        {Text::MultiScreen, [this] { SlotReturn(); }},
        {Text::StopDetection, [this] { SlotStartStop(); }},
        {Text::SystemParameters, [this] { SlotSystemPara(); }},
        {Text::Resample, [this] { SlotReTrain(); }},
        {Text::AreaSettings, [this] { SlotAdjustArea(); }},
        {Text::Statistics,
         [this] {
             if (isFree())
                 m_screens.SlotShowStatisticsWidget();
         }},
        {Text::Help,
         [this] {
             if (isFree())
                 m_screens.SlotHelp();
         }},
        {Text::Snapshot, [this] { SlotMuliManualTrig(); }},
        {Text::MouldSnapshot, [this] { SlotManualTrig(mouldSlot); }},
        {Text::ProductSnapshot, [this] { SlotManualTrig(productSlot); }},
        {Text::TemperatureWaveform,
         [this] {
             if (isFree())
                 m_screens.temperatures.show();
         }},
    };
    // The name is the key of the button, not its present caption, so the stop button is found even
    // while it offers to start. No context object is given to connect, so this object must live as
    // long as the buttons can be clicked.
    for (const auto& [name, action] : actions)
        QObject::connect(&screens.sideMenu.button(name), &ColorButton::clicked, action);
}

void MenuActions::SlotReturn()
{
    if (isFree())
        m_context.views.show(numCamera);
}

void MenuActions::SlotStartStop()
{
    // Starting needs neither password nor question; stopping needs both. If the menu is not free,
    // the second branch is tried but fails at the first check in mayAct.
    if (isFree() && m_context.state.cycle.run == RunState::Stopped) {
        m_context.cycle.startDetection();
        m_context.log.InsertRecord(text(Text::LogDetectionStarted));
        LEDOnOff(Lamp::Running, true);
    } else if (mayAct() && ask(text(Text::AskStopDetection)) && isFree()) {
        m_context.cycle.stopDetection();
        m_context.log.InsertRecord(text(Text::LogDetectionStopped));
        LEDOnOff(Lamp::Running, false);
    }
    m_context.views.repaint();
}

void MenuActions::SlotSystemPara()
{
    // Comes before mayAct, so that the password check already meets the lowered level.
    if (isFree())
        dropAdvancedLevel(m_context.state.access);
    if (!mayAct())
        return;

    *gpWParaBak = *gpWPara;
    // By now gpWParaBak holds the settings as they were before the settings screen could change
    // them.
    m_screens.sideMenu.SlotShowHideTimeout();
    m_screens.settings.show();
}

void MenuActions::SlotReTrain()
{
    // The order counts: no question without permission, and the last check covers the time that
    // the question was open.
    if (!mayAct() || !ask(text(Text::AskResample)) || !isFree())
        return;

    LEDOnOff(Lamp::Running, true);
    m_context.cycle.startSampling();
    m_screens.editor.release().SlotTempDeleteAll();
    m_context.log.InsertRecord(text(Text::LogResample));
    SaveSN(SerialNumbers::Store, camerasOf(m_context.views.stations()), m_context.log);
    m_context.views.repaint();
}

void MenuActions::SlotAdjustArea()
{
    if (!mayAct())
        return;
    m_context.state.cycle.display = DisplayState::Editing;
    m_screens.sideMenu.hide();
    m_screens.editor.Reset();
    // Does nothing while the grid is shown. It comes last because it may open a box, and goes by
    // the editor's detection at that moment.
    m_screens.editor.tools().offerAutomaticRegion();
}

void MenuActions::SlotManualTrig(int slot)
{
    // The slot may be the index of the step combo box, which is -1 while that has no entries.
    if (!isFree() || slot < 0)
        return;
    if (slot == productSlot && !isOn(Word::ProductDetection))
        return warn(text(Text::ProductDetectionOff));

    m_context.cycle.requestSnapshot(slot);
    if (gisUseSimulateCamera)
        loadSimulatedFrame();
}

void MenuActions::SlotMuliManualTrig()
{
    SlotManualTrig(m_screens.sideMenu.CurChooseTrig());
}

bool MenuActions::mayAct()
{
    // Logging in can take a while, and an alarm may come meanwhile, hence the second look.
    return isFree() && m_context.host.CheckPassword() && isFree();
}

// An alarm has the editor open, so this covers it too.
bool MenuActions::isFree() const
{
    return !m_screens.isBusy();
}

// Simulated cameras look at the templates of their fifth detection, one after the other.
void MenuActions::loadSimulatedFrame()
{
    constexpr int sourceDetection = 4;
    constexpr int frameCount = 15;

    // In the grid shownCamera equals numCamera, which is past the last station, so the first
    // camera gets the frame.
    const int camera = m_context.views.shownAlone() ? m_context.state.view.shownCamera : 0;
    const QImage image = loadImage(templateFile(camera, sourceDetection, m_simulatedFrame));
    // Goes round from 14 to 0, and moves on even if the image turns out not to fit.
    m_simulatedFrame = (m_simulatedFrame + 1) % frameCount;

    StationData& data = m_context.views.stations()[camera]->data();
    // An image of another size leaves the working frame as it is.
    if (cv::Size(image.width(), image.height()) == data.imageSize)
        data.working = frameFromImage(image, data.frameType);
}
