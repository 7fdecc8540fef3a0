#include "mainwindow/storage/operationlogstore.h"

#include "addonlink/cls_netmn.h"
#include "core/texts.h"
#include "platform/clock.h"
#include "platform/files.h"

#include <QDir>
#include <QJsonObject>
#include <QSqlQuery>
#include <QVariant>

#include <tuple>

namespace {

constexpr char dayFile[] = "time.txt";
constexpr char dayFormat[] = "yyyy-MM-dd";
constexpr char archiveFolder[] = "./RECORD";

const QString& nameOf(AccessLevel level)
{
    switch (level) {
    case AccessLevel::Advanced: return text(Text::LevelAdvanced);
    case AccessLevel::Primary: return text(Text::LevelPrimary);
    default: return text(Text::LevelUnlogged);
    }
}

// Opening comes first: it takes an archive whose making was cut off back to an empty file.
bool isDamagedArchive(const QString& path)
{
    return !Database("dbRecordArchive").open(path, operationLogDatabase.table) && QFileInfo(path).size() > 0;
}

} // namespace

OperationLogStore::OperationLogStore(Database& database, const AccessLevel& access)
    : m_database(database),
      m_access(access),
      m_day(QDate::fromString(platform::readFile(dayFile).value_or(QByteArray()).trimmed(), dayFormat))
{
    QDir().mkpath(archiveFolder);
    if (!m_day.isValid())
        beginDay(platform::today());
}

void OperationLogStore::InsertRecord(const QString& remark)
{
    if (!ensureOpen())
        return;
    const QString time = platform::now().toString("hh.mm.ss");
    const QString& level = nameOf(m_access);
    CLS_NETMN::instance().sndRecordOperate({{"recordtime", time}, {"recordpassword", level}, {"remarks", remark}});

    QSqlQuery query(m_database.handle());
    query.prepare("INSERT INTO RECORD (recordtime, recordpassword, remarks) VALUES (?, ?, ?)");
    for (const QString& value : {time, level, remark})
        query.addBindValue(value);
    query.exec();
}

bool OperationLogStore::archive()
{
    const QString path = QDir(archiveFolder).absoluteFilePath(m_day.toString(dayFormat) + ".db");
    if (!ensureOpen() || !QDir().mkpath(archiveFolder) || (isDamagedArchive(path) && !platform::keepAside(path)))
        return false;

    const bool moved = moveLinesTo(path);
    m_database.close(); // Lets go of the archive.
    return moved;
}

void OperationLogStore::beginDay(QDate day)
{
    m_day = day;
    // With the old day still in the file, the next start files some lines too early; none are lost.
    std::ignore = platform::replaceFile(dayFile, day.toString(dayFormat).toLatin1());
}

bool OperationLogStore::ensureOpen()
{
    return m_database.isOpen() || m_database.open(operationLogDatabase);
}

// One transaction spans both files, so wherever the power fails, each line is in exactly one of them.
bool OperationLogStore::moveLinesTo(const QString& archivePath)
{
    QSqlQuery query(m_database.handle());
    query.prepare("ATTACH ? AS archive");
    query.addBindValue(archivePath);
    if (!query.exec())
        return false;

    Transaction transaction(m_database.handle());
    return query.exec(
               "CREATE TABLE IF NOT EXISTS archive.RECORD (recordtime TEXT, recordpassword TEXT, remarks TEXT)") &&
           query.exec("INSERT INTO archive.RECORD (recordtime, recordpassword, remarks) "
                      "SELECT recordtime, recordpassword, remarks FROM main.RECORD ORDER BY rowid") &&
           query.exec("DELETE FROM main.RECORD") && transaction.commit();
}
