/*
 * Asks for confirmation, saves the settings, records the action and then restarts, powers off or
 * exits. commitAndSave lets the pages commit through commitNeeded before it writes gpWPara, so the
 * slots have to run within the emit. Where closeDown is used, it follows the last log entry.
 * Calibration saves no settings and goes straight to the flush and the restart.
 */
#include "settings/maintenance/systemactions.h"

#include "core/operationlog.h"
#include "core/panel.h"
#include "core/wizardpara.h"
#include "platform/tools.h"
#include "settings/pages/settingspages.h"
#include "settings/settingshost.h"
#include "uikit/controls/combobox.h"
#include "uikit/controls/editdatetime.h"
#include "uikit/globalboxes.h"

#include <QThread>

#include <utility>

SystemActions::SystemActions(SettingsHost& host, const SettingsPages& pages) : m_host(host)
{
    pages.connectButton(Role::Exit, this, &SystemActions::SlotExit);
    pages.connectButton(Role::ModifyTime, this, &SystemActions::SlotModifyTime);
    pages.connectButton(Role::Calibrate, this, &SystemActions::SlotCalibration);
    connect(pages.find<ComboBox>(Role::Language), qOverload<int>(&ComboBox::currentIndexChanged), this,
            &SystemActions::SlotChangeLan);
}

void SystemActions::SlotShutDown()
{
    if (!ask(text(Text::AskShutDown)))
        return;
    // A failed save warns here but does not stop the shutdown; the language change is the one
    // action that gives up.
    commitAndSave();
    log(Text::LogShutDown);
    // Done before the next question, so either answer finds the run already closed down.
    closeDown();
    if (ask(text(Text::AskRestart)))
        rebootPanel();
    else
        platform::runTool("init", {"0"});
}

void SystemActions::SlotExit()
{
    if (!ask(text(Text::AskExit)))
        return;
    log(Text::LogExit);
    commitAndSave();
    warn(text(Text::ConfirmToExit));
    Exit(0);
}

void SystemActions::SlotChangeLan(int index)
{
    const auto language = static_cast<Language>(index);
    // A change made by code can arrive here too: an index of -1 or the language in force asks
    // nothing.
    if (index < 0 || language == gLan || !ask(text(Text::AskSwitchLanguage)))
        return;
    log(Text::LogLanguageSwitched);
    // gLan has to change before the save that stores it; the former value is kept for the way
    // back.
    const Language former = std::exchange(gLan, language);
    // A restart would only bring the former language back.
    if (!commitAndSave()) {
        gLan = former;
        return;
    }
    closeDown();
    rebootPanel();
}

void SystemActions::SlotModifyTime()
{
    m_clockBox.editor()->ShowDateTime();
    if (m_clockBox.exec() != QDialog::Accepted || !ask(text(Text::ModifyTimeAndRestart)))
        return;
    // Nothing is saved or restarted until the clock is set, so a failure leaves the run going.
    if (!m_clockBox.editor()->setSysDateTime()) {
        warn(text(Text::ClockNotSet));
        return;
    }
    commitAndSave();
    log(Text::ModifyTime);
    closeDown();
    QThread::sleep(1);
    rebootPanel();
}

void SystemActions::SlotCalibration()
{
    m_calibrationBox.setText(text(Text::AskCalibrationPoints));
    m_calibrationBox.combo()->setCurrentIndex(0);
    if (m_calibrationBox.exec() != QDialog::Accepted)
        return;
    // The operator's pace decides how long this takes, so no timeout applies.
    platform::runTool("./tsc", {QString::number(m_calibrationBox.pointCount())}, platform::noTimeout);
    QThread::msleep(500);
    m_host.FLushAll();
    rebootPanel();
}

// The commit saves only what the pages changed; this also takes the language along.
bool SystemActions::commitAndSave()
{
    emit commitNeeded();
    const bool saved = gpWPara->SaveDatatoFile();
    if (!saved)
        warn(text(Text::ParametersNotSaved));
    return saved;
}

void SystemActions::log(Text line)
{
    m_host.operationLog().InsertRecord(text(line));
}

void SystemActions::closeDown()
{
    StopWTD();
    m_host.FLushAll();
}
