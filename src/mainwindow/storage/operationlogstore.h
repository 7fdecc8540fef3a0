// The operation log: today's lines in RECORD.db, and those of each earlier day in a file under ./RECORD.
#pragma once

#include "core/database.h"
#include "core/monitorstate.h"
#include "core/operationlog.h"

#include <QDate>

#include <functional>
#include <optional>
#include <utility>

class OperationLogStore : public OperationLog {
public:
    // Takes the log's day from time.txt. The connection is opened whenever a line needs it. The operator is told
    // through `tell` when the log had to be made anew, or can't be written at all.
    OperationLogStore(Database& database, const AccessLevel& access, std::function<void(const QString&)> tell);

    // Also reports the line on the add-on link.
    void InsertRecord(const QString& remark) override;

    QDate day() const { return m_day; }
    // Moves all lines to the archive of the log's day, behind any that it holds. If that fails, they stay here.
    // Without any log there is nothing to keep, and the day may go on.
    [[nodiscard]] bool archive();
    void beginDay(QDate day);

private:
    using FileIdentity = std::pair<quint64, quint64>;

    bool ensureOpen();
    bool openOrRemake();
    bool takeOverFromLostFile();
    void noteOpened();
    void noteRemade();
    [[nodiscard]] bool insert(const QStringList& values);
    bool copyLinesTo(const QString& path);
    bool moveLinesTo(const QString& archivePath);

    Database& m_database;
    const AccessLevel& m_access;
    std::function<void(const QString&)> m_tell;
    QDate m_day;
    std::optional<FileIdentity> m_openedFile; // What the connection has open, wherever it is now.
    bool m_unwritableTold = false;
};
