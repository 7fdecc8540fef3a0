/*
 * Builds the main window's screens on one parent and links them: the status bar takes its
 * parameter groups from the settings, and the editor's signals steer the status bar, the side menu
 * and the help. The other functions show, hide or query the screens together.
 */
#include "mainwindow/screens/screens.h"

#include "core/globals.h"
#include "settings/io/iowidget.h"

// Members are built in the order of their declaration, so settings exists before the screens that
// are handed it.
Screens::Screens(const EditorContext& context, SettingsHost& settingsHost, TemperatureChartWidget& temperatures,
                 QWidget* window)
    : statusBar(context.state, window),
      zoom(context.state.view, context.views, window),
      sideMenu(window),
      editor(context, window),
      settings(settingsHost, window),
      help(window),
      cameraOrder(settingsHost, settings, window),
      ioNames(settings, window),
      hardware(settings, window),
      temperatures(temperatures)
{
    // Qt hides a widget when its parent changes.
    temperatures.setParent(window);
    statusBar.setParameterGroups(settings.parameterGroups());
    zoom.keepClearOf(&editor);

    QObject::connect(&editor, &DrawROIWidget::sourceChanged,
                     [this] { statusBar.setVisible(gSource != ImageSource::Template); });
    QObject::connect(&editor, &DrawROIWidget::closed, [this] {
        statusBar.show();
        sideMenu.ShowHide(true);
    });
    QObject::connect(&editor, &DrawROIWidget::helpRequested, [this] {
        gHelpC = alarmHelpPage;
        SlotHelp();
    });
}

bool Screens::isBusy() const
{
    return settings.isVisible() || editor.isVisible() || cameraOrder.isVisible() || ioNames.isVisible();
}

void Screens::SlotShowStatisticsWidget()
{
    if (!gisUseStatistics)
        return;
    // The window itself is not kept, so it is reached as the status bar's parent.
    if (!statistics)
        statistics = std::make_unique<StatisticsWidget>(statusBar.parentWidget());
    statistics->show();
}

void Screens::clearForEditor()
{
    const std::initializer_list<QWidget*> covering = {
        &sideMenu,     &settings.ioAssignment(), &settings, &help, &cameraOrder, &ioNames, &hardware,
        &temperatures, statistics.get()};
    for (QWidget* screen : covering) {
        // The statistics pointer is null until its first use.
        if (screen)
            screen->hide();
    }
}
