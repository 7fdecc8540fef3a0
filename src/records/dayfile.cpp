/*
 * Ties the open database of the running day to the archive that takes its file when the day ends.
 */
#include "records/dayfile.h"

DayFile::DayFile(const DatabaseFile& file, const QString& archiveFolder)
    : m_file(file), m_database(file.connection), m_archive(archiveFolder)
{
}

bool DayFile::ensureOpen()
{
    return m_database.isOpen() || m_database.open(m_file) ||
           (replaceDamagedDatabase(m_file) && m_database.open(m_file));
}

bool DayFile::finishDay(const QString& day)
{
    // The archive moves only a closed file. Afterwards ensureOpen() finds none and begins a new
    // one, or reopens the old one if it had to stay.
    close();
    const bool archived = m_archive.takeIn(m_file.path, day);
    if (!ensureOpen())
        qCritical("%s can't be opened for the new day", m_file.path);
    return archived;
}
