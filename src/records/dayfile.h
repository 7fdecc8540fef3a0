// The database of the running day, which comes from a template and ends in an archive.
#pragma once

#include "core/database.h"
#include "records/dayarchive.h"

class DayFile {
public:
    DayFile(const DatabaseFile& file, const QString& archiveFolder);

    // A file that is missing is made from the template, and so is a damaged one, which is kept aside.
    [[nodiscard]] bool ensureOpen();
    // The next ensureOpen() looks the file over again.
    void close() { m_database.close(); }
    // Whether the open file is still there and sound.
    bool isSound() const { return m_database.isSound(m_file); }
    QSqlDatabase handle() const { return m_database.handle(); }

    // Archives the file under this day and begins an empty one. False if the file could not be moved at all, in which
    // case it stays in use.
    [[nodiscard]] bool finishDay(const QString& day);

    const DayArchive& archive() const { return m_archive; }

private:
    DatabaseFile m_file;
    Database m_database;
    DayArchive m_archive;
};
