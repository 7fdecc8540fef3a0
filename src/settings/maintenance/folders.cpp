#include "settings/maintenance/folders.h"

#include "platform/files.h"

#include <QDateTime>
#include <QDir>

#include <algorithm>

namespace {

bool copyWithAttributes(const QFileInfo& source, const QString& target)
{
    if (!platform::copyFile(source.filePath(), target))
        return !QFileInfo::exists(source.filePath());

    // The editor shows when a template was written, and orders the alarm pictures by their times.
    QFile copy(target);
    if (copy.open(QIODevice::Append))
        copy.setFileTime(source.lastModified(), QFileDevice::FileModificationTime);
    copy.setPermissions(source.permissions());
    return true;
}

} // namespace

bool copyFolder(const QString& source, const QString& target, const std::function<bool(const QString&)>& leaveOut)
{
    const QDir folder(source);
    if (!folder.isReadable() || !QDir().mkpath(target))
        return false;

    const QFileInfoList entries = folder.entryInfoList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    return std::all_of(entries.begin(), entries.end(), [&](const QFileInfo& entry) {
        const QString copy = target + '/' + entry.fileName();
        if (!entry.isDir())
            return (leaveOut && leaveOut(entry.fileName())) || copyWithAttributes(entry, copy);
        // A link to a folder could lead round in a circle.
        return entry.isSymLink() || copyFolder(entry.filePath(), copy, leaveOut);
    });
}

FolderSwap::FolderSwap(QString workFolder) : m_workFolder(std::move(workFolder))
{
    QDir(m_workFolder).removeRecursively();
    QDir().mkpath(staged({}));
}

FolderSwap::~FolderSwap()
{
    undo();
    QDir(m_workFolder).removeRecursively();
}

QString FolderSwap::staged(const QString& name) const
{
    return m_workFolder + "/new/" + name;
}

bool FolderSwap::takeOut(const QString& target)
{
    return !QFileInfo::exists(target) || move(target, QStringLiteral("%1/old%2").arg(m_workFolder).arg(m_moves.size()));
}

bool FolderSwap::swapIn(const QString& name, const QString& target)
{
    return takeOut(target) && move(staged(name), target);
}

void FolderSwap::undo()
{
    for (; !m_moves.empty(); m_moves.pop_back())
        QDir().rename(m_moves.back().second, m_moves.back().first);
}

bool FolderSwap::move(const QString& from, const QString& to)
{
    if (!QDir().rename(from, to))
        return false;
    m_moves.emplace_back(from, to);
    return true;
}
