// All that the main window shows over the camera views, from the bottom to the top.
#pragma once

#include "mainwindow/editor/drawroiwidget.h"
#include "mainwindow/screens/indexbutton.h"
#include "mainwindow/screens/iostatuswidget.h"
#include "mainwindow/screens/zoomcontrols.h"
#include "records/statistics/statisticswidget.h"
#include "records/temperature/temperaturechartwidget.h"
#include "settings/io/customionamewidget.h"
#include "settings/screens/hardwareconfigurationwidget.h"
#include "settings/screens/helpwidget.h"
#include "settings/screens/widgetchangecamera.h"
#include "settings/wizardparawidget.h"

struct Screens {
    // The temperature window may have been made before, and is taken in.
    Screens(const EditorContext& context, SettingsHost& settingsHost, TemperatureChartWidget& temperatures,
            QWidget* window);

    // One of these is in the middle of a change that the side menu must not disturb.
    bool isBusy() const;
    void SlotHelp() { help.show(); }
    void SlotShowStatisticsWidget();
    // Takes away whatever would lie over the editor, which the cycle is about to open.
    void clearForEditor();

    IOStatusWidget statusBar;
    ZoomControls zoom;
    IndexButton sideMenu;
    DrawROIWidget editor;
    WizardParaWidget settings;
    HelpWidget help;
    WidgetChangeCamera cameraOrder;
    CustomIONameWidget ioNames;
    HardwareConfigurationWidget hardware;
    TemperatureChartWidget& temperatures;
    std::unique_ptr<StatisticsWidget> statistics; // From its first use.
};
