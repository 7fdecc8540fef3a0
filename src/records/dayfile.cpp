#include "records/dayfile.h"

#include "platform/files.h"

#include <QFile>
#include <QSqlQuery>
#include <QVariant>

namespace {

bool allPagesAreSound(const QSqlDatabase& database)
{
    QSqlQuery check("PRAGMA quick_check(1)", database);
    return check.next() && check.value(0).toString() == "ok";
}

} // namespace

DayFile::DayFile(const DatabaseFile& file, const QString& archiveFolder)
    : m_file(file), m_database(file.connection), m_archive(archiveFolder)
{
}

bool DayFile::ensureOpen()
{
    if (m_database.isOpen())
        return true;
    if (!QFile::exists(m_file.path))
        return platform::copyFile(m_file.templatePath, m_file.path) && openIfSound();
    return openIfSound() || (replaceDamagedDatabase(m_file.path, m_file.templatePath) && openIfSound());
}

bool DayFile::openIfSound()
{
    if (m_database.open(m_file) && allPagesAreSound(handle()))
        return true;
    close();
    return false;
}

bool DayFile::finishDay(const QString& day)
{
    close();
    const bool archived = m_archive.takeIn(m_file.path, day);
    if (!ensureOpen())
        qCritical("%s can't be opened for the new day", m_file.path);
    return archived;
}
