// The parameter-group controls and the factory reset: the questions around the group store, and the restart after it.
#pragma once

#include "settings/maintenance/parametergroups.h"

#include <QObject>

class ComboBox;
class Edit;
class SettingsHost;
class SettingsPages;

class GroupActions : public QObject {
    Q_OBJECT

public:
    GroupActions(SettingsHost& host, const SettingsPages& pages);

    const ParameterGroups& groups() const { return m_groups; }
    // Lists the groups, with the current one chosen.
    void load();

signals:
    // The settings are to be committed before the signal returns.
    void commitNeeded();

private:
    void SlotParaGroupChange(int index);
    void SlotParaGroupBackup();
    void SlotParaGroupRestore();
    void SlotParaGroupDelete();
    void SlotRestoreFactorySet();

    SettingsHost& m_host;
    ParameterGroups m_groups;
    Edit* m_name;
    ComboBox* m_list;
};
