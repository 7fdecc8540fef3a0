#include "mainwindow/storage/operationlogstore.h"

#include "addonlink/cls_netmn.h"
#include "core/texts.h"
#include "platform/clock.h"
#include "platform/files.h"

#include <QDir>
#include <QJsonObject>
#include <QSqlQuery>
#include <QVariant>

#include <sys/stat.h>

#include <tuple>

namespace {

constexpr char dayFile[] = "time.txt";
constexpr char dayFormat[] = "yyyy-MM-dd";
constexpr char archiveFolder[] = "./RECORD";
constexpr char copyAllLines[] = "INSERT INTO %1.RECORD (recordtime, recordpassword, remarks) "
                                "SELECT recordtime, recordpassword, remarks FROM main.RECORD ORDER BY rowid";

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

// Which file the path leads to, wherever it is renamed or linked to.
std::optional<std::pair<quint64, quint64>> identityOf(const QString& path)
{
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return std::nullopt;
    return std::pair<quint64, quint64>(status.st_dev, status.st_ino);
}

bool attach(QSqlQuery& query, const QString& path, const QString& name)
{
    query.prepare("ATTACH ? AS " + name);
    query.addBindValue(path);
    return query.exec();
}

} // namespace

OperationLogStore::OperationLogStore(Database& database, const AccessLevel& access,
                                     std::function<void(const QString&)> tell)
    : m_database(database),
      m_access(access),
      m_tell(std::move(tell)),
      m_day(QDate::fromString(platform::readFile(dayFile).value_or(QByteArray()).trimmed(), dayFormat))
{
    QDir().mkpath(archiveFolder);
    if (!m_day.isValid())
        beginDay(platform::today());
    if (m_database.isOpen())
        noteOpened();
}

void OperationLogStore::InsertRecord(const QString& remark)
{
    if (!ensureOpen())
        return;
    const QString time = platform::now().toString("hh.mm.ss");
    const QString& level = nameOf(m_access);
    CLS_NETMN::instance().sndRecordOperate({{"recordtime", time}, {"recordpassword", level}, {"remarks", remark}});

    // A file that was damaged while it was open shows only now. Opening it again looks it over.
    if (!insert({time, level, remark})) {
        m_database.close();
        if (ensureOpen())
            std::ignore = insert({time, level, remark});
    }
}

bool OperationLogStore::archive()
{
    const QString path = QDir(archiveFolder).absoluteFilePath(m_day.toString(dayFormat) + ".db");
    if (!ensureOpen())
        return true;
    if (!QDir().mkpath(archiveFolder) || (isDamagedArchive(path) && !platform::keepAside(path)))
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

// Every line goes through here: a log that has vanished or is damaged comes back at once.
bool OperationLogStore::ensureOpen()
{
    if (m_database.isOpen() && identityOf(operationLogDatabase.path) == m_openedFile)
        return true;
    if (m_database.isOpen() ? takeOverFromLostFile() : openOrRemake()) {
        m_unwritableTold = false;
        return true;
    }
    if (!std::exchange(m_unwritableTold, true))
        m_tell(text(Text::OperationLogUnwritable));
    return false;
}

bool OperationLogStore::openOrRemake()
{
    if (m_database.open(operationLogDatabase)) {
        noteOpened();
        return true;
    }
    if (!replaceDamagedDatabase(operationLogDatabase) || !m_database.open(operationLogDatabase))
        return false;
    noteOpened();
    noteRemade();
    return true;
}

// The file was deleted or replaced while it was open. The connection still reads its lines, which go on in what now
// lies in its place if that is a sound log, and otherwise in a copy of the template.
bool OperationLogStore::takeOverFromLostFile()
{
    const bool sound = isSoundCopy(operationLogDatabase, operationLogDatabase.path);
    if (!sound && !replaceDamagedDatabase(operationLogDatabase)) {
        m_database.close();
        return false;
    }
    std::ignore = copyLinesTo(operationLogDatabase.path);
    m_database.close();
    if (!m_database.open(operationLogDatabase))
        return false;
    noteOpened();
    if (!sound)
        noteRemade();
    return true;
}

void OperationLogStore::noteOpened()
{
    m_openedFile = identityOf(operationLogDatabase.path);
}

// Once each time, and in the new log too, ahead of the line that found it missing.
void OperationLogStore::noteRemade()
{
    m_tell(text(Text::OperationLogRemade));
    InsertRecord(text(Text::OperationLogRemade));
}

bool OperationLogStore::insert(const QStringList& values)
{
    QSqlQuery query(m_database.handle());
    query.prepare("INSERT INTO RECORD (recordtime, recordpassword, remarks) VALUES (?, ?, ?)");
    for (const QString& value : values)
        query.addBindValue(value);
    return query.exec();
}

bool OperationLogStore::copyLinesTo(const QString& path)
{
    QSqlQuery query(m_database.handle());
    if (!attach(query, path, "target"))
        return false;
    const bool copied = query.exec(QString(copyAllLines).arg("target"));
    query.exec("DETACH target");
    return copied;
}

// One transaction spans both files, so wherever the power fails, each line is in exactly one of them.
bool OperationLogStore::moveLinesTo(const QString& archivePath)
{
    QSqlQuery query(m_database.handle());
    if (!attach(query, archivePath, "archive"))
        return false;

    Transaction transaction(m_database.handle());
    return query.exec(
               "CREATE TABLE IF NOT EXISTS archive.RECORD (recordtime TEXT, recordpassword TEXT, remarks TEXT)") &&
           query.exec(QString(copyAllLines).arg("archive")) && query.exec("DELETE FROM main.RECORD") &&
           transaction.commit();
}
