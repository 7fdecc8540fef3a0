// A folder of finished days, each a database named "<yyyy-MM-dd>.db". It never replaces a file: a day that comes
// round again, after the clock was set back, gets a further file "<day>_2.db", and readers take all files of a day.
// While the folder takes no files, they wait beside it as "<folder>-<day>.db".
#pragma once

#include <QStringList>

class QDate;

QString dayNameOf(const QDate& date);

class DayArchive {
public:
    // Creates the folder, and moves in what has been waiting.
    explicit DayArchive(const QString& folder);

    // Moves a closed database into the archive. False if it had to stay where it is.
    [[nodiscard]] bool takeIn(const QString& file, const QString& day);

    // Newest first.
    QStringList days() const;
    // In the order in which they were taken in.
    QStringList filesOf(const QString& day) const;

private:
    QString folderPrefix() const { return m_folder + '/'; }
    QString waitingPrefix() const { return m_folder + '-'; }
    void takeInWaiting();

    QString m_folder;
};
