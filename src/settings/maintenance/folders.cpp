/*
 * Copies folder trees and exchanges entries by renames that can be undone. copyFolder lists a
 * folder, lets namesForFat alter the names if asked, and calls itself for subfolders; the first
 * failure ends the copy and leaves what is already written to the caller. FolderSwap records its
 * renames in m_moves, which undo plays backwards.
 */
#include "settings/maintenance/folders.h"

#include "platform/files.h"

#include <QDateTime>
#include <QDir>
#include <QMap>

#include <algorithm>
#include <cstring>

namespace {

bool isKeptOnFat(char byte, bool keepsCapitals)
{
    const auto code = static_cast<unsigned char>(byte);
    // The lower bound is tested before strchr, which would also find a zero byte, at the end of
    // its list. The percent sign is refused because it starts an escape.
    return code >= 0x20 && code < 0x7F && !std::strchr("\\/:*?\"<>|%", byte) &&
           (keepsCapitals || code < 'A' || code > 'Z');
}

QString escapedForFat(const QString& name, bool keepsCapitals)
{
    const QByteArray bytes = name.toUtf8();
    // Dots and spaces from here to the end are escaped, earlier ones kept: "a.b." becomes
    // "a.b%2E".
    int tail = bytes.size();
    while (tail > 0 && (bytes[tail - 1] == '.' || bytes[tail - 1] == ' '))
        --tail;

    QString escaped;
    for (int i = 0; i < bytes.size(); ++i) {
        if (i < tail && isKeptOnFat(bytes[i], keepsCapitals))
            escaped += QChar(bytes[i]);
        else
            escaped += QStringLiteral("%%1").arg(static_cast<unsigned char>(bytes[i]), 2, 16, QChar('0')).toUpper();
    }
    return escaped;
}

bool copyWithAttributes(const QFileInfo& source, const QString& target)
{
    if (!platform::copyFile(source.filePath(), target))
        return !QFileInfo::exists(source.filePath());

    // The editor shows when a template was written, and orders the alarm pictures by their times.
    QFile copy(target);
    if (copy.open(QIODevice::Append))
        copy.setFileTime(source.lastModified(), QFileDevice::FileModificationTime);
    // Comes after the time is set, since a copy made read-only might no longer open for appending.
    copy.setPermissions(source.permissions());
    return true;
}

} // namespace

// Only capitals need telling apart from their small letters, and only where names would meet.
QStringList namesForFat(const QStringList& names)
{
    QStringList escaped;
    QMap<QString, int> uses;
    for (const QString& name : names) {
        escaped << escapedForFat(name, true);
        ++uses[escaped.last().toLower()];
    }
    // "Mould" and "mould" both count under "mould", so they end as "%4Dould" and "mould"; a lone
    // "Mould" keeps its capital.
    for (int i = 0; i < names.size(); ++i) {
        if (uses[escaped[i].toLower()] > 1)
            escaped[i] = escapedForFat(names[i], false);
    }
    return escaped;
}

bool copyFolder(const QString& source, const QString& target, const std::function<bool(const QString&)>& leaveOut,
                CopyNames names)
{
    const QDir folder(source);
    if (!folder.isReadable() || !QDir().mkpath(target))
        return false;

    const QFileInfoList entries = folder.entryInfoList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    QStringList copies;
    for (const QFileInfo& entry : entries)
        copies << entry.fileName();
    if (names == CopyNames::ForFat)
        copies = namesForFat(copies);

    for (int i = 0; i < entries.size(); ++i) {
        const QFileInfo& entry = entries[i];
        const QString copy = target + '/' + copies[i];
        if (leaveOut && !entry.isDir() && leaveOut(entry.fileName()))
            continue;
        // A link to a folder could lead round in a circle.
        if (entry.isDir() && entry.isSymLink())
            continue;
        // exists() follows links and misses one whose target is gone, hence the second test.
        if (QFileInfo(copy).exists() || QFileInfo(copy).isSymLink())
            return false;
        if (!(entry.isDir() ? copyFolder(entry.filePath(), copy, leaveOut, names) : copyWithAttributes(entry, copy)))
            return false;
    }
    return true;
}

FolderSwap::FolderSwap(QString workFolder) : m_workFolder(std::move(workFolder))
{
    QDir(m_workFolder).removeRecursively();
    QDir().mkpath(staged({}));
}

FolderSwap::~FolderSwap()
{
    // Must come before the removal: without keep, the old entries still lie in the work folder.
    // After keep there is nothing to undo, and the removal deletes them for good.
    undo();
    QDir(m_workFolder).removeRecursively();
}

QString FolderSwap::staged(const QString& name) const
{
    return m_workFolder + "/new/" + name;
}

bool FolderSwap::takeOut(const QString& target)
{
    // The count of moves so far makes the name unique: old0 at first, old2 after two moves.
    return !QFileInfo::exists(target) || move(target, QStringLiteral("%1/old%2").arg(m_workFolder).arg(m_moves.size()));
}

bool FolderSwap::swapIn(const QString& name, const QString& target)
{
    return takeOut(target) && move(staged(name), target);
}

void FolderSwap::undo()
{
    // Backwards, so that a new entry leaves its place before the old one is renamed to it.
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
