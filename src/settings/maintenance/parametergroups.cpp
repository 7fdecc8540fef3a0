#include "settings/maintenance/parametergroups.h"

#include "core/database.h"
#include "core/globals.h"
#include "core/programfolder.h"
#include "core/wizardpara.h"
#include "platform/files.h"
#include "settings/maintenance/folders.h"

#include <QDir>

#include <algorithm>
#include <climits>

namespace {

constexpr char groupsFolder[] = "./paraGroup";
constexpr char workFolder[] = "./paraGroup/.work"; // Hidden, so it is never listed as a group.

QString groupFolder(const QString& name)
{
    return QStringLiteral("%1/%2").arg(groupsFolder, name);
}

QStringList templateFoldersInUse()
{
    QStringList names;
    for (int camera = 0; camera < numCamera; ++camera) {
        for (int detection = 0; detection < gDNum; ++detection)
            names << QDir(templateFolder(camera, detection)).dirName();
    }
    return names;
}

bool copySetUp(const QDir& source, const QStringList& templateFolders, const QDir& target)
{
    const auto copyTemplates = [&](const QString& name) {
        return !source.exists(name) || copyFolder(source.filePath(name), target.filePath(name));
    };
    return QDir().mkpath(target.path()) && std::all_of(templateFolders.begin(), templateFolders.end(), copyTemplates) &&
           platform::copyFile(source.filePath(parameterDatabase.path), target.filePath(parameterDatabase.path));
}

// A damaged SN.db and the factory reset depend on these, whatever else the factory group is made to hold.
bool copyFactoryFiles(const QDir& target)
{
    const QStringList files{serialNumberDatabase.templatePath, factoryResetPackage};
    return std::all_of(files.begin(), files.end(), [&](const QString& file) {
        return !QFile::exists(file) || platform::copyFile(file, target.filePath(QFileInfo(file).fileName()));
    });
}

// The database goes first and comes last. After a power cut in between, the next start misses it and tells the
// operator, instead of judging one mould's templates by another's regions.
bool swapInSetUp(FolderSwap& swap, const QStringList& templateFolders)
{
    const QStringList oldEntries = QStringList{parameterDatabase.path} + templateFoldersInUse();
    const QStringList newEntries = templateFolders + QStringList{parameterDatabase.path};
    return std::all_of(oldEntries.begin(), oldEntries.end(), [&](const QString& name) { return swap.takeOut(name); }) &&
           std::all_of(newEntries.begin(), newEntries.end(),
                       [&](const QString& name) { return swap.swapIn(name, name); });
}

} // namespace

ParameterGroups::ParameterGroups()
{
    QDir().mkpath(groupsFolder);
    ParaGroupUpdateList();
}

QString ParameterGroups::currentName() const
{
    return m_names.value(gpWPara->value(Word::ParameterGroup));
}

bool ParameterGroups::isValidName(const QString& name)
{
    return !name.isEmpty() && !name.startsWith('.') && !name.contains('/') && !name.contains(QChar::Null) &&
           QFile::encodeName(name).size() <= NAME_MAX;
}

bool ParameterGroups::backUp(const QString& name)
{
    if (!isValidName(name))
        return false;

    FolderSwap swap(workFolder);
    const QDir copy(swap.staged(name));
    if (!copySetUp(QDir::current(), templateFoldersInUse(), copy) || (name == factoryGroup && !copyFactoryFiles(copy)))
        return false;
    if (!swap.swapIn(name, groupFolder(name)))
        return false;

    const QStringList oldNames = m_names;
    ParaGroupUpdateList();
    if (!storeCurrent(name)) {
        m_names = oldNames;
        return false;
    }
    swap.keep();
    return true;
}

bool ParameterGroups::restore(const QString& name)
{
    if (!m_names.contains(name))
        return false;

    const QDir group(groupFolder(name));
    const QStringList templateFolders = group.entryList({QStringLiteral("cammer[1-8][1-8]")}, QDir::Dirs);
    FolderSwap swap(workFolder);
    if (!copySetUp(group, templateFolders, swap.staged({})) ||
        !isSoundCopy(parameterDatabase, swap.staged(parameterDatabase.path)))
        return false;

    QSqlDatabase parameters = Database::named(parameterDatabase.connection);
    parameters.close();
    if (!swapInSetUp(swap, templateFolders) || !storeCurrent(name)) {
        swap.undo();
        parameters.open();
        return false;
    }
    swap.keep();
    return true;
}

// The group goes only with the current group's new place in the list: if that can't be stored, it comes back. Only
// the current group and those listed before it move that place, so the others can be deleted to clear a full disk.
bool ParameterGroups::remove(const QString& name)
{
    if (!m_names.contains(name))
        return false;

    const QString current = currentName();
    const QStringList oldNames = m_names;
    QDir(workFolder).removeRecursively();
    if (!QDir().rename(groupFolder(name), workFolder))
        return false;

    ParaGroupUpdateList();
    const bool moved = m_names.indexOf(current) != gpWPara->value(Word::ParameterGroup);
    if (moved && !storeCurrent(current)) {
        QDir().rename(workFolder, groupFolder(name));
        m_names = oldNames;
        return false;
    }
    QDir(workFolder).removeRecursively();
    return true;
}

void ParameterGroups::ParaGroupUpdateList()
{
    m_names = QDir(groupsFolder).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}

// The edit copy follows, or the next commit would bring the old position back.
void ParameterGroups::setCurrent(const QString& name) const
{
    for (WizardPara* para : {gpWPara, gpWParaBak})
        para->set(Word::ParameterGroup, m_names.indexOf(name));
}

bool ParameterGroups::storeCurrent(const QString& name) const
{
    WizardPara changed = *gpWPara;
    changed.set(Word::ParameterGroup, m_names.indexOf(name));
    if (!changed.SaveAddFile())
        return false;
    setCurrent(name);
    return true;
}
