// The actions that end the run: power-off, exit, and the changes of language, clock and touch calibration.
#pragma once

#include "core/texts.h"
#include "uikit/boxes/choosecalinumwidget.h"
#include "uikit/boxes/modifytimewidget.h"

#include <QObject>

class SettingsHost;
class SettingsPages;

class SystemActions : public QObject {
    Q_OBJECT

public:
    SystemActions(SettingsHost& host, const SettingsPages& pages);

    void SlotShutDown();

signals:
    // The settings are to be committed before the signal returns.
    void commitNeeded();

private:
    void SlotExit();
    void SlotChangeLan(int index);
    void SlotModifyTime();
    void SlotCalibration();

    bool commitAndSave();
    void log(Text line);
    void closeDown();

    SettingsHost& m_host;
    ModifyTimeWidget m_clockBox;
    ChooseCaliNumWidget m_calibrationBox;
};
