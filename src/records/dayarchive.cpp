/*
 * Keeps finished days as files in a folder, and beside it while a move into the folder fails. The
 * file names are the only index: each query lists the directory anew and parses day and part
 * number from the names. Both places differ just in their prefix, so the same helpers serve them.
 * Waiting files are moved in on construction and before each new file is taken in.
 */
#include "records/dayarchive.h"

#include <QDate>
#include <QDir>
#include <QRegularExpression>

#include <algorithm>
#include <vector>

namespace {

struct DayPart {
    QString day;
    int number = 1;
    QString path;
};

// The files "<prefix><day>[_<number>].db", oldest first.
std::vector<DayPart> partsAt(const QString& prefix)
{
    // With the prefix "/data/days-", the file "days-2024-05-01_2.db" leaves "2024-05-01_2", which
    // gives that day and number 2. A name without a number is part 1.
    static const QRegularExpression furtherPart(R"(^(\d{4}-\d\d-\d\d)_(\d+)$)");
    const QFileInfo place(prefix);
    const QString start = place.fileName();

    std::vector<DayPart> parts;
    for (const QFileInfo& file : place.dir().entryInfoList({start + "*.db"}, QDir::Files)) {
        const QString name = file.completeBaseName().mid(start.size());
        const QRegularExpressionMatch further = furtherPart.match(name);
        parts.push_back(further.hasMatch() ? DayPart{further.captured(1), further.captured(2).toInt(), file.filePath()}
                                           : DayPart{name, 1, file.filePath()});
    }
    // Compares the numbers as integers, since by name "_10" would come before "_2".
    std::sort(parts.begin(), parts.end(),
              [](const DayPart& a, const DayPart& b) { return std::tie(a.day, a.number) < std::tie(b.day, b.number); });
    return parts;
}

bool moveToFreeName(const QString& file, const QString& stem)
{
    QString target = stem + ".db";
    // If "<day>.db" and "<day>_2.db" exist, the file becomes "<day>_3.db".
    for (int number = 2; QFileInfo::exists(target); ++number)
        target = stem + QStringLiteral("_%1.db").arg(number);
    return QFile::rename(file, target);
}

} // namespace

// The text order of these names is the order of the dates, on which the sorting by day relies.
QString dayNameOf(const QDate& date)
{
    return date.toString(Qt::ISODate);
}

// The absolute path has no slash at its end, so that adding '-' names a place beside the folder,
// not in it.
DayArchive::DayArchive(const QString& folder) : m_folder(QDir(folder).absolutePath())
{
    takeInWaiting();
}

bool DayArchive::takeIn(const QString& file, const QString& day)
{
    // Earlier files go first, so that they get the lower numbers if they are of the same day.
    takeInWaiting();
    if (!QFile::exists(file) || moveToFreeName(file, folderPrefix() + day))
        return true;
    qCritical("%s can't be moved into %s", qUtf8Printable(file), qUtf8Printable(m_folder));
    return moveToFreeName(file, waitingPrefix() + day);
}

void DayArchive::takeInWaiting()
{
    QDir().mkpath(m_folder);
    for (const DayPart& part : partsAt(waitingPrefix()))
        moveToFreeName(part.path, folderPrefix() + part.day);
}

QStringList DayArchive::days() const
{
    QStringList days;
    for (const QString& prefix : {folderPrefix(), waitingPrefix()}) {
        for (const DayPart& part : partsAt(prefix))
            days << part.day;
    }
    days.removeDuplicates();
    // Sorting through reverse iterators puts the newest day first.
    std::sort(days.rbegin(), days.rend());
    return days;
}

QStringList DayArchive::filesOf(const QString& day) const
{
    QStringList files;
    for (const QString& prefix : {folderPrefix(), waitingPrefix()}) {
        for (const DayPart& part : partsAt(prefix)) {
            if (part.day == day)
                files << part.path;
        }
    }
    return files;
}
