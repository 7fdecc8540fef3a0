// The operation log: today's lines in RECORD.db, and those of each earlier day in a file under ./RECORD.
#pragma once

#include "core/database.h"
#include "core/monitorstate.h"
#include "core/operationlog.h"

#include <QDate>

class OperationLogStore : public OperationLog {
public:
    // Takes the log's day from time.txt. The connection is opened whenever a line needs it.
    OperationLogStore(Database& database, const AccessLevel& access);

    // Also reports the line on the add-on link.
    void InsertRecord(const QString& remark) override;

    QDate day() const { return m_day; }
    // Moves all lines to the archive of the log's day, behind any that it holds. If that fails, they stay here.
    [[nodiscard]] bool archive();
    void beginDay(QDate day);

private:
    bool ensureOpen();
    bool moveLinesTo(const QString& archivePath);

    Database& m_database;
    const AccessLevel& m_access;
    QDate m_day;
};
