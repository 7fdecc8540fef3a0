/*
 * Asks the operator, calls the group store and reports what failed. Backup and delete end by
 * listing the groups anew; a successful restore or factory reset ends in a restart. Edits on the
 * pages get into a backup through commitNeeded, whose slots have to run before emit returns.
 */
#include "settings/maintenance/groupactions.h"

#include "core/operationlog.h"
#include "core/panel.h"
#include "platform/tools.h"
#include "settings/label.h"
#include "settings/maintenance/programupdate.h"
#include "settings/pages/settingspages.h"
#include "settings/settingshost.h"
#include "uikit/controls/combobox.h"
#include "uikit/controls/edit.h"
#include "uikit/globalboxes.h"
#include "uikit/pads/numcharinput.h"

GroupActions::GroupActions(SettingsHost& host, const SettingsPages& pages)
    : m_host(host), m_name(pages.find<Edit>(Role::GroupName)), m_list(pages.find<ComboBox>(Role::GroupList))
{
    connect(m_list, qOverload<int>(&ComboBox::currentIndexChanged), this, &GroupActions::SlotParaGroupChange);
    pages.connectButton(Role::GroupBackup, this, &GroupActions::SlotParaGroupBackup);
    pages.connectButton(Role::GroupRestore, this, &GroupActions::SlotParaGroupRestore);
    pages.connectButton(Role::GroupDelete, this, &GroupActions::SlotParaGroupDelete);
    pages.connectButton(Role::FactoryReset, this, &GroupActions::SlotRestoreFactorySet);
}

void GroupActions::load()
{
    // Refilling may run SlotParaGroupChange, so the name is set last. With no current group the
    // index is -1 and the name empty.
    m_list->clear();
    m_list->addItems(m_groups.names());
    m_list->setCurrentIndex(m_groups.names().indexOf(m_groups.currentName()));
    m_name->setText(m_groups.currentName());
}

void GroupActions::SlotParaGroupChange(int index)
{
    m_name->setText(m_list->itemText(index));
}

void GroupActions::SlotParaGroupBackup()
{
    const QString name = m_name->text();
    gpNumCharPad->HideUpdate();
    if (!ParameterGroups::isValidName(name)) {
        warn(text(name.isEmpty() ? Text::GroupNameEmpty : Text::GroupNameInvalid));
        return;
    }
    if (!ask(text(Text::AskBackupGroup)))
        return;

    // PARAM.db has to hold the edits before backUp copies it. They stay committed even if the
    // operator then declines to overwrite.
    emit commitNeeded();
    if (m_groups.names().contains(name) && !ask(text(Text::AskOverwriteGroup)))
        return;
    if (!m_groups.backUp(name))
        warn(text(Text::GroupBackupFailed));
    // Also after a failure, which puts the current group's name back in place of the typed one.
    load();
}

void GroupActions::SlotParaGroupRestore()
{
    const QString name = m_list->currentText();
    if (name.isEmpty() || !ask(text(Text::AskRestoreGroup)))
        return;
    // On failure the store does not leave PARAM.db closed for a restart, so the run goes on.
    if (!m_groups.restore(name)) {
        warn(text(Text::GroupRestoreFailed));
        return;
    }
    m_host.operationLog().InsertRecord(text(Text::LogGroupRestored).arg(name));
    m_host.FLushAll();
    rebootPanel();
}

void GroupActions::SlotParaGroupDelete()
{
    const QString name = m_list->currentText();
    if (name.isEmpty() || !ask(text(Text::AskDeleteGroup)))
        return;
    if (!m_groups.remove(name))
        warn(text(Text::GroupDeleteFailed));
    load();
}

void GroupActions::SlotRestoreFactorySet()
{
    if (!ask(label(Text::FactoryReset) + '?'))
        return;
    if (!stageUpdate(factoryResetPackage)) {
        warn(text(Text::FactoryResetFailed));
        return;
    }
    // The start script finds the staged archive after the restart only if it has reached the disk
    // by then.
    platform::runTool("sync");
    rebootPanel();
}
