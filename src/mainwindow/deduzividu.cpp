/*
 * Builds the program's parts around the main window and connects them: parameters and log first,
 * then the control port, the cameras, the detection cycle and the screens. Afterwards the cycle's
 * signals drive the views, notices and alarm display, while small methods pass outside calls on to
 * the part concerned. Several globals point to this window or its members, so the order of
 * construction matters.
 */
#include "mainwindow/deduzividu.h"

#include "addonlink/cls_netmn.h"
#include "cameras/discovery/discovery.h"
#include "cameras/station/camerastation.h"
#include "cameras/view/cammerwidget.h"
#include "core/globals.h"
#include "core/io/controlport.h"
#include "core/panel.h"
#include "mainwindow/cycle/detectioncycle.h"
#include "mainwindow/menuactions.h"
#include "mainwindow/screens/cameraviews.h"
#include "mainwindow/screens/screens.h"
#include "mainwindow/startup.h"
#include "mainwindow/storage/maindatabases.h"
#include "mainwindow/storage/operationlogstore.h"
#include "mainwindow/storage/productioncounters.h"
#include "mainwindow/storage/productionrecords.h"
#include "netsettings/cyclerecords/pelto_record_manager.h"
#include "platform/writequeue.h"
#include "uikit/boxes/passwordbox.h"
#include "uikit/boxes/warnbox.h"
#include "uikit/globalboxes.h"
#include "uikit/pads/numberinput.h"

#include <QGuiApplication>
#include <QScreen>

DeDuZividu* gpWin = nullptr;

DeDuZividu::DeDuZividu(QWidget* parent, QSize screenSize) : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint)
{
    // Set before the members exist, so code that is called during construction can find the
    // window, but not yet use all of it: InsertRecord, for one, needs m_log.
    gpWin = this;
    // A default QSize is -1 by -1 and thus not valid, which selects the primary screen's size.
    fillScreen(screenSize.isValid() ? screenSize : QGuiApplication::primaryScreen()->size());
    runPendingUpdateScript();

    m_boxes = std::make_unique<GlobalBoxes>();
    m_databases = std::make_unique<MainDatabases>();
    loadParameters();
    m_log = std::make_unique<OperationLogStore>(m_databases->operationLog(), m_state.access, showNotice);

    m_boxes->createRest(m_state.access);
    gpWarnBox->setText(text(Text::Initialising));
    gpWarnBox->showAndPaint();

    holdMachine();
    openCameras();
    m_records = std::make_unique<ProductionRecords>(*m_log, m_temperatureRecorder.store());
    // The cycle takes the stations from m_views and writes to m_log, so both must exist by now.
    m_cycle =
        std::make_unique<DetectionCycle>(m_state, m_views->stations(), m_clock, static_cast<CycleHost&>(*this), *m_log);
    buildScreens();
    // Connected after the screens are built, since they receive the signals, and before
    // startMonitoring, so that the first passes already find their receivers.
    followCycle();
    startMonitoring();

    withdrawNotice(text(Text::Initialising));
    m_boxes->attachTo(this);
}

DeDuZividu::~DeDuZividu()
{
    // The callback given to attachWindow captures this window, so it is detached before the
    // members go.
    CLS_NETMN::instance().detachWindow();
    gpWin = nullptr;
}

void DeDuZividu::InsertRecord(const QString& remark)
{
    m_log->InsertRecord(remark);
}

OperationLog& DeDuZividu::operationLog()
{
    return *m_log;
}

CameraStation& DeDuZividu::station(int camera)
{
    return *m_views->stations()[camera];
}

// The answer is read from the access level after the box has closed, not from the box's own
// result: closing it without logging in leaves LoggedOut and gives false.
bool DeDuZividu::CheckPassword()
{
    if (!gpWPara->isOn(Word::PasswordProtection))
        return true;
    if (m_state.access == AccessLevel::LoggedOut)
        gpPasswordBox->exec();
    return m_state.access != AccessLevel::LoggedOut;
}

// Unlike CheckPassword, this ignores the PasswordProtection setting and also asks a user who is
// logged in below Advanced.
bool DeDuZividu::CheckRoot()
{
    if (m_state.access != AccessLevel::Advanced)
        gpPasswordBox->exec();
    return m_state.access == AccessLevel::Advanced;
}

void DeDuZividu::ChangeCammer()
{
    m_views->ChangeCammer();
}

void DeDuZividu::repaintViews()
{
    m_views->repaint();
}

void DeDuZividu::CountWrite()
{
    ::CountWrite();
}

void DeDuZividu::FLushAll()
{
    // Queued writes are finished first, as they may still need the databases that are closed next.
    platform::finishWrites();
    m_databases->close();
    QThread::msleep(500);
}

void DeDuZividu::ChangeDetectNum(int count)
{
    m_screens->editor.ChangeDetectNum(count);
    m_cycle->takeDetectionCount();
}

void DeDuZividu::refreshSideMenu()
{
    m_screens->sideMenu.ShowHide(false);
}

void DeDuZividu::ResetComboChooseManualTrig()
{
    m_screens->sideMenu.ResetComboChooseManualTrig();
}

void DeDuZividu::mousePressEvent(QMouseEvent*)
{
    hideKeypads();
}

// Takes the focus from the edit in use, which commits it.
void DeDuZividu::mouseReleaseEvent(QMouseEvent*)
{
    setFocus();
}

void DeDuZividu::fillScreen(QSize size)
{
    setFixedSize(size);
    gShowW = size.width();
    gShowH = size.height();
}

void DeDuZividu::loadParameters()
{
    m_parameters.LoadDatafromFile();
    // Set after loading, so it overrides whatever the file holds. takeOkPicture then keeps OK
    // pictures of the product as well as of the mould, provided gPicNumOK is above 0.
    m_parameters[Word::KeepProductOkPictures] = 1;
    gpWPara = &m_parameters;
    gpWParaBak = &m_editCopy;
    takeStartUpSettings(m_parameters);
}

// The mould must not close until the cameras are up, which can take many seconds.
void DeDuZividu::holdMachine()
{
    m_controlPort = std::make_unique<ControlPort>();
    gpControlIO = m_controlPort.get();
    gpControlIO->IOSetOut(Output::Clamp, true);
    gpControlIO->IOFlashOut();
}

void DeDuZividu::openCameras()
{
    // A restart writes everything out before the panel reboots. It uses m_databases, which
    // therefore has to be made before the cameras are opened.
    const auto restart = [this] {
        FLushAll();
        rebootPanel();
    };
    CheckCameraID();
    const InspectionListeners listeners{m_log.get(), &CLS_NETMN::instance(), &m_temperatureRecorder};
    m_views = std::make_unique<CameraViews>(openStations(m_state.cycle, listeners, restart), m_state, this);
}

void DeDuZividu::buildScreens()
{
    // The context refers to the views, the cycle and the log, so the screens can't be built before
    // these.
    const EditorContext context{m_state, *m_views, *m_cycle, *m_log, *this};
    m_screens = std::make_unique<Screens>(context, *this, m_temperatureRecorder.window(), this);
    m_menuActions = std::make_unique<MenuActions>(context, *m_screens);
    m_views->show(numCamera);

    connect(m_views.get(), &CameraViews::pressed, this, &DeDuZividu::offerSideMenu);
    connect(gpWarnBox, &WarnBox::screenWoken, this, [this] { m_idleWatch.wakeScreen(); });
}

void DeDuZividu::followCycle()
{
    const CycleEvents* cycle = &m_cycle->events();
    connect(cycle, &CycleEvents::passEnded, &m_screens->statusBar, &IOStatusWidget::refresh);
    connect(cycle, &CycleEvents::cycleStarted, &Pelto_Record_Manager::instance(), &Pelto_Record_Manager::slotUpdate);
    connect(cycle, &CycleEvents::stateChanged, m_views.get(), &CameraViews::repaint);
    connect(cycle, &CycleEvents::frameDisplayed, this, [this](int camera) { m_views->all()[camera]->update(); });
    connect(cycle, &CycleEvents::cameraFailed, this, [this](int camera) { m_views->all()[camera]->startAlarmBlink(); });
    for (CammerWidget* view : m_views->all())
        connect(cycle, &CycleEvents::countdownTicked, view, &CammerWidget::updateCountdown);

    connect(cycle, &CycleEvents::detectionStarted, this, [this] { m_screens->sideMenu.showDetectionRunning(true); });
    connect(cycle, &CycleEvents::detectionStopped, this, [this] { m_screens->sideMenu.showDetectionRunning(false); });
    connect(cycle, &CycleEvents::templateNotSaved, this, [] { showNotice(text(Text::TemplateNotSaved)); });
    // InCheck in Triggers raises this when no cycle has started in time, and the next cycle start
    // emits inputResumed. Both handlers must use the same text, by which the notice is withdrawn.
    connect(cycle, &CycleEvents::inputTimedOut, this, [] { showNotice(text(Text::NoInputSignal)); });
    connect(cycle, &CycleEvents::inputResumed, this, [] { withdrawNotice(text(Text::NoInputSignal)); });

    connect(cycle, &CycleEvents::alarmRaised, this, &DeDuZividu::showAlarm);
    connect(cycle, &CycleEvents::redetectionRequested, &m_screens->editor.release(), &AlarmRelease::SlotReCheck);
    connect(cycle, &CycleEvents::alarmReleased, &m_screens->editor, &DrawROIWidget::Restart);

    const LossWatch* watch = &m_cycle->lossWatch();
    connect(watch, &LossWatch::cameraLost, this, [] { showNotice(text(Text::CameraUnavailable)); });
    connect(watch, &LossWatch::camerasRestarted, this, [] { withdrawNotice(text(Text::CameraUnavailable)); });
}

void DeDuZividu::startMonitoring()
{
    CameraSetSpeed(camerasOf(m_views->stations()));
    // A port that did not open is only logged; detection is started all the same.
    if (!m_controlPort->isOpen())
        InsertRecord(text(Text::IoInitFailed));
    InsertRecord(text(Text::LogSystemReady).arg(numCamera));

    m_cycle->startDetection();
    m_cycle->startPasses();
    m_idleWatch.wakeScreen();
    CLS_NETMN::instance().attachWindow(m_state, [this] { return GlobalBoxes::grabWithBoxes(this).toImage(); });
    gisRunWTD = true;
}

bool DeDuZividu::isSettingsScreenShown() const
{
    return m_screens->settings.isVisible();
}

bool DeDuZividu::CheckArea()
{
    // The screens are cleared before the password is asked for, so a refusal leaves them cleared,
    // but the display state unchanged.
    m_screens->clearForEditor();
    if (!CheckPassword())
        return false;
    m_state.cycle.display = DisplayState::Editing;
    m_screens->editor.Reset();
    return true;
}

// Opens the editor as CheckArea does, but asks for no password and leaves the display state alone,
// since an alarm must show whoever is logged in.
void DeDuZividu::showAlarm()
{
    if (isScreenOff())
        m_idleWatch.wakeScreen();
    m_views->show(numCamera);
    m_screens->clearForEditor();
    m_screens->editor.Reset();
}

void DeDuZividu::offerSideMenu()
{
    // Restarted on each press, even when the menu isn't offered below.
    m_screens->sideMenu.restartHideTimer();
    // Beside a screen that does not fill the panel, the menu would open what lies over that screen.
    if (m_screens->isBusy())
        return;
    // In other states, such as Editing, a press on a view does not bring up the menu.
    if (m_state.cycle.display == DisplayState::Waiting || m_state.cycle.display == DisplayState::Result) {
        m_screens->sideMenu.ShowHide(true);
        gpNumPad->HideUpdate();
    }
}
