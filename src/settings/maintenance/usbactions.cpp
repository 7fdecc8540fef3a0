/*
 * Runs the export to a stick and the staging of an update from one. Both get the stick's path from
 * waitForStick, where an empty path ends the action, and do their copying as the work of a wait
 * dialog. The update then restarts the panel; the export does not.
 */
#include "settings/maintenance/usbactions.h"

#include "core/fonts.h"
#include "core/globals.h"
#include "core/panel.h"
#include "core/texts.h"
#include "platform/tools.h"
#include "settings/maintenance/dataexport.h"
#include "settings/maintenance/programupdate.h"
#include "settings/pages/settingspages.h"
#include "settings/settingshost.h"
#include "uikit/dialogs/ccomp_diawait.h"
#include "uikit/stickprompt.h"

#include <QFileDialog>

namespace {

// Empty if the operator cancels.
QString chooseArchive(const QString& stick)
{
    QFileDialog dialog(nullptr, QStringLiteral("选择投影数据文件目录"), stick, "*.[r,t]ar*");
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setViewMode(QFileDialog::List);
    dialog.setFileMode(QFileDialog::AnyFile);
    // A width of 800 or less takes size 20, a wider screen 30. At 800 by 600 the dialog measures
    // 750 by 500.
    dialog.setFont(screenFont(gShowW <= 800 ? 20 : 30));
    dialog.setGeometry(centredOnScreen({gShowW - 50, gShowH - 100}));
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}

// A stick is slow, and a cycle that stood still would leave the machine with its last permission.
bool succeedsBesideTheCycle(const std::function<bool()>& work)
{
    // Stays false unless the work sets it, and is read after the dialog has closed.
    bool succeeded = false;
    CComp_DiaWait([&] { succeeded = work(); }).exec();
    return succeeded;
}

} // namespace

UsbActions::UsbActions(SettingsHost& host, const SettingsPages& pages) : m_host(host)
{
    pages.connectButton(Role::Export, this, &UsbActions::SlotExportData);
    pages.connectButton(Role::Update, this, &UsbActions::SlotUpdateApp);
}

void UsbActions::SlotExportData()
{
    if (!ask(text(Text::AskExportData)))
        return;
    const QString stick = waitForStick();
    if (stick.isEmpty())
        return;
    // Built before the wait, so the databases are read here and not within the work, which uses
    // data by reference.
    const DataExport data;
    warn(text(succeedsBesideTheCycle([&] { return data.writeTo(stick); }) ? Text::DataExported : Text::ExportFailed));
}

void UsbActions::SlotUpdateApp()
{
    const QString stick = waitForStick();
    const QString archive = stick.isEmpty() ? QString() : chooseArchive(stick);
    // The dialog's filter is wider than isUpdateArchive: "a.tar.bz2" can be chosen, but ends here
    // without a message.
    if (archive.isEmpty() || !ask(text(Text::AskUpdateProgram)) || !isUpdateArchive(archive))
        return;
    if (!succeedsBesideTheCycle([&] { return stageUpdate(archive); })) {
        warn(text(Text::UpdateFailed));
        return;
    }
    StopWTD();
    m_host.FLushAll();
    platform::runTool("sync");
    rebootPanel();
}
