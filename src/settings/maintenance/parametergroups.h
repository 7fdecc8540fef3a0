// The parameter groups: named snapshots of PARAM.db and the template folders, one folder each under ./paraGroup.
// Whatever fails here leaves the old state whole.
#pragma once

#include <QStringList>

constexpr char factoryGroup[] = "default";
constexpr char factoryResetPackage[] = "./paraGroup/default/20clearsh.tar.gz";

class ParameterGroups {
public:
    // Makes the groups' folder if it is missing, and lists it.
    ParameterGroups();

    // Sorted by name.
    const QStringList& names() const { return m_names; }
    // Empty if no group is current. It touches no file, so it may be asked at every repaint.
    QString currentName() const;

    // Whether the name is that of one plain folder.
    static bool isValidName(const QString& name);

    // Each makes the group the current one. A restore leaves PARAM.db closed, for the restart that has to follow.
    [[nodiscard]] bool backUp(const QString& name);
    [[nodiscard]] bool restore(const QString& name);

    [[nodiscard]] bool remove(const QString& name);

private:
    void ParaGroupUpdateList();
    void setCurrent(const QString& name) const;
    [[nodiscard]] bool storeCurrent(const QString& name) const;

    QStringList m_names;
};
