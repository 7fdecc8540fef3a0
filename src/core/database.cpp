/*
 * Opens SQLite files through Qt's named connections and checks that they can be read before anyone
 * works with them. A Database owns its connection name, while NameValueTable and Transaction only
 * borrow the connection. Checks run from cheap to thorough: the file exists, the table can be
 * counted, and then every page passes SQLite's own test. A file that fails is closed again, so
 * isOpen() tells the outcome.
 */
#include "core/database.h"

#include "platform/files.h"

#include <QFile>
#include <QSqlQuery>
#include <QVariant>

namespace {

bool isReadable(const QSqlDatabase& database, const QString& table)
{
    // Counting walks every page of the table.
    const bool anyWillDo = table == anyTable;
    QSqlQuery query(database);
    // Without NOT INDEXED, SQLite may count by a smaller index and never touch the table's pages.
    if (!query.exec("SELECT count(*) FROM " + (anyWillDo ? "sqlite_master" : table) + " NOT INDEXED") || !query.next())
        return false;
    // A named table may be empty, but no rows in sqlite_master mean that the file holds no table
    // at all.
    return !anyWillDo || query.value(0).toInt() > 0;
}

QVariant pragma(const QSqlDatabase& database, const QString& name)
{
    QSqlQuery query("PRAGMA " + name, database);
    return query.next() ? query.value(0) : QVariant();
}

bool isWhole(const QSqlDatabase& database)
{
    // SQLite fills a last page that was cut short with zeros.
    const qint64 size = pragma(database, "page_count").toLongLong() * pragma(database, "page_size").toLongLong();
    // 100 pages of 4096 bytes need a file of at least 409600 bytes. The check stops at its first
    // finding, and a sound file yields the single row "ok".
    return QFile(database.databaseName()).size() >= size && pragma(database, "integrity_check(1)") == "ok";
}

} // namespace

Database::Database(const QString& connection) : m_connection(connection)
{
    QSqlDatabase::addDatabase("QSQLITE", connection);
}

Database::~Database()
{
    // Qt wants no connection object in use when the name is removed, so only temporary handles are
    // taken here.
    close();
    QSqlDatabase::removeDatabase(m_connection);
}

bool Database::open(const QString& path, const QString& table)
{
    // A new name takes effect only when the connection is opened, so the previous file has to be
    // closed first.
    close();
    QSqlDatabase database = handle();
    database.setDatabaseName(path);
    // SQLite would create a missing file, hence the test for its existence before opening.
    if (QFile::exists(path) && database.open() && isReadable(database, table))
        return true;
    close();
    return false;
}

bool Database::open(const DatabaseFile& file)
{
    if (open(file.path, file.table) && !isWhole(handle()))
        close();
    return isOpen();
}

bool Database::isSound(const DatabaseFile& file) const
{
    return isOpen() && isReadable(handle(), file.table) && isWhole(handle());
}

void Database::close()
{
    handle().close();
}

bool Database::isOpen() const
{
    return handle().isOpen();
}

QSqlDatabase Database::named(const QString& connection)
{
    return QSqlDatabase::database(connection, /*open*/ false);
}

bool isSoundCopy(const DatabaseFile& file, const QString& path)
{
    // The name differs from the working connection's, "dbInCopy" beside "dbIn", so the check
    // leaves an open database alone.
    Database copy(QString(file.connection) + "Copy"); // Another thread may be looking at another kind of file.
    return copy.open(path, file.table) && isWhole(copy.handle());
}

bool replaceDamagedDatabase(const DatabaseFile& file)
{
    // A journal left behind would be played back into the fresh file. Without its database it tells nobody anything.
    const QString journal = QString(file.path) + "-journal";
    if (!QFile::exists(file.path))
        QFile::remove(journal);
    // The template is checked before anything is moved, and each step runs only if the one before
    // succeeded.
    return isSoundCopy(file, file.templatePath) && platform::keepAside(file.path) && platform::keepAside(journal) &&
           platform::copyFile(file.templatePath, file.path);
}

// m_running is set from m_database, so the members must stay declared in this order.
Transaction::Transaction(const QSqlDatabase& database) : m_database(database), m_running(m_database.transaction()) {}

Transaction::~Transaction()
{
    if (m_running)
        m_database.rollback();
}

bool Transaction::commit()
{
    // After a failed commit m_running stays true, and the destructor rolls back.
    if (!m_running || !m_database.commit())
        return false;
    m_running = false;
    return true;
}

NameValueTable::NameValueTable(const QSqlDatabase& database, QString table)
    : m_database(database), m_table(std::move(table))
{
}

NameValueTable::NameValueTable(const DatabaseFile& file) : NameValueTable(Database::named(file.connection), file.table)
{
}

std::optional<QString> NameValueTable::read(const QString& name) const
{
    QSqlQuery query(m_database);
    query.prepare("SELECT value FROM " + m_table + " WHERE name = ?");
    query.addBindValue(name);
    // A failed query and a missing row look the same to the caller.
    if (!query.exec() || !query.next())
        return std::nullopt;
    return query.value(0).toString();
}

bool NameValueTable::write(const QString& name, const QString& value)
{
    QSqlQuery query(m_database);
    const auto run = [&](const QString& statement) {
        query.prepare(statement);
        // Qt binds a null QString as SQL NULL, which this keeps out of the column. The value is
        // bound before the name, so both statements must have their placeholders in that order.
        query.addBindValue(value.isNull() ? QString("") : value);
        query.addBindValue(name);
        return query.exec();
    };
    if (!run("UPDATE " + m_table + " SET value = ? WHERE name = ?"))
        return false;
    // SQLite counts a matched row even if its value stays the same, so rewriting an equal value
    // doesn't insert a second row.
    return query.numRowsAffected() > 0 || run("INSERT INTO " + m_table + " (value, name) VALUES (?, ?)");
}

bool NameValueTable::remove(const QString& name)
{
    QSqlQuery query(m_database);
    query.prepare("DELETE FROM " + m_table + " WHERE name = ?");
    query.addBindValue(name);
    // Succeeds as well when there was no such row.
    return query.exec();
}
