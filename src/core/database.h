// SQLite files: a named connection, a transaction, and the name/value tables in which settings are kept.
#pragma once

#include <QSqlDatabase>
#include <QString>

#include <optional>

// A database of the program folder.
// In place of a table, for a file of which no one table is needed: it must hold some table.
constexpr char anyTable[] = "*";

struct DatabaseFile {
    const char* connection;
    const char* path;
    const char* table;        // One that every sound copy has, or anyTable.
    const char* templatePath; // What a damaged file is replaced with.
};

constexpr DatabaseFile parameterDatabase{"dbIn", "PARAM.db", "sysparam", "./paraGroup/default/PARAM.db"};
constexpr DatabaseFile serialNumberDatabase{"dbT", "SN.db", "sysparam", "./paraGroup/default/SN.db"};
constexpr DatabaseFile operationLogDatabase{"dbRecord", "RECORD.db", "RECORD", "RECORDNULL.db"};

// Owns a named connection. A query must not outlive it.
class Database {
public:
    explicit Database(const QString& connection);
    ~Database();
    Q_DISABLE_COPY_MOVE(Database)

    // SQLite opens anything, so a file counts as open only if it is there and the table can be read to its end.
    [[nodiscard]] bool open(const QString& path, const QString& table);
    // A file that is worked with must be sound in every page: a table that can't be read looks like an empty one.
    [[nodiscard]] bool open(const DatabaseFile& file);
    void close();
    bool isOpen() const;
    // Whether the open file is still what open(file) requires.
    [[nodiscard]] bool isSound(const DatabaseFile& file) const;

    QSqlDatabase handle() const { return named(m_connection); }

    // A connection that someone else owns, as it is: a closed one stays closed.
    static QSqlDatabase named(const QString& connection);

private:
    QString m_connection;
};

// Whether the file at the path could take this one's place.
bool isSoundCopy(const DatabaseFile& file, const QString& path);

// Keeps the closed, damaged file aside, if it is there, and puts a copy of the template in its place. Without a sound
// template it changes nothing.
[[nodiscard]] bool replaceDamagedDatabase(const DatabaseFile& file);

// Rolls back unless it was committed.
class Transaction {
public:
    explicit Transaction(const QSqlDatabase& database);
    ~Transaction();
    Q_DISABLE_COPY_MOVE(Transaction)

    [[nodiscard]] bool commit();

private:
    QSqlDatabase m_database;
    bool m_running;
};

// A table with the text columns "name" and "value".
class NameValueTable {
public:
    NameValueTable(const QSqlDatabase& database, QString table);
    explicit NameValueTable(const DatabaseFile& file);

    const QSqlDatabase& database() const { return m_database; }

    [[nodiscard]] std::optional<QString> read(const QString& name) const;
    // Inserts the row if it is missing.
    [[nodiscard]] bool write(const QString& name, const QString& value);
    [[nodiscard]] bool remove(const QString& name);

private:
    QSqlDatabase m_database;
    QString m_table;
};
