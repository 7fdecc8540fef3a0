// The main window. It builds the whole monitor, owns the state that its parts share, and passes on between the
// detection cycle and the screens what the one tells and the others ask.
#pragma once

#include "core/monitorstate.h"
#include "core/wizardpara.h"
#include "mainwindow/cycle/cycleclock.h"
#include "mainwindow/cycle/cycleevents.h"
#include "mainwindow/editor/editorhost.h"
#include "mainwindow/idlewatch.h"
#include "records/temperature/temperaturerecorder.h"
#include "settings/settingshost.h"

#include <QWidget>

#include <memory>

class ControlPort;
class GlobalBoxes;
class MainDatabases;
class MenuActions;
class OperationLogStore;
class ProductionRecords;
struct Screens;

class DeDuZividu : public QWidget, public SettingsHost, private CycleHost, private EditorHost {
    Q_OBJECT

public:
    // Fills the primary screen, unless it is given another size. Detection runs when it returns.
    explicit DeDuZividu(QWidget* parent = nullptr, QSize screenSize = {});
    ~DeDuZividu() override;

    // Every press anywhere keeps the login and the screen alive.
    void notePress() { m_idleWatch.notePress(); }
    void InsertRecord(const QString& remark);

    CameraViews& views() { return *m_views; }
    Screens& screens() { return *m_screens; }

    MonitorState& monitorState() override { return m_state; }
    OperationLog& operationLog() override;
    CameraStation& station(int camera) override;
    bool CheckPassword() override;
    bool CheckRoot() override;
    void ChangeCammer() override;
    void repaintViews() override;
    void CountWrite() override;
    void FLushAll() override;
    void ChangeDetectNum(int count) override;
    void refreshSideMenu() override;
    void ResetComboChooseManualTrig() override;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void fillScreen(QSize size);
    void loadParameters();
    void holdMachine();
    void openCameras();
    void buildScreens();
    void followCycle();
    void startMonitoring();

    bool isSettingsScreenShown() const override;
    bool CheckArea() override;
    void showAlarm();
    void offerSideMenu();

    // Each may use those above it for as long as it lives.
    MonitorState m_state;
    WizardPara m_parameters;
    WizardPara m_editCopy;
    IdleWatch m_idleWatch{m_state.access};
    RealTimeClock m_clock;
    TemperatureRecorder m_temperatureRecorder;
    std::unique_ptr<GlobalBoxes> m_boxes;
    std::unique_ptr<MainDatabases> m_databases;
    std::unique_ptr<OperationLogStore> m_log;
    std::unique_ptr<ControlPort> m_controlPort;
    std::unique_ptr<CameraViews> m_views;
    std::unique_ptr<ProductionRecords> m_records;
    std::unique_ptr<DetectionCycle> m_cycle;
    std::unique_ptr<Screens> m_screens;
    std::unique_ptr<MenuActions> m_menuActions;
};

// Null until its construction has begun.
extern DeDuZividu* gpWin;
