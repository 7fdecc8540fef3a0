/*
 * Gathers settings, regions, counter and log lines from the working directory into one StoredData,
 * and checks the databases, images and counters on the way. What fails its check is named in
 * `broken` and the reading goes on, so the caller gets a result to compare in either case.
 */
#include "rig/trials/storeddata.h"

#include "cameras/station/framefiles.h"
#include "core/database.h"
#include "core/parameters/parameterrows.h"
#include "platform/files.h"

#include <QDirIterator>
#include <QRegularExpression>
#include <QSqlQuery>

namespace rig {
namespace {

QStringList filesIn(const QString& folder, const QString& pattern)
{
    QStringList files;
    for (QDirIterator file(folder, {pattern}, QDir::Files, QDirIterator::Subdirectories); file.hasNext();)
        files << file.next();
    files.sort();
    return files;
}

// Gives an empty list if the database doesn't open. brokenFiles() takes that as damage too, since
// a whole database answers its check with the single row "ok".
QStringList column(const QString& path, const QString& statement)
{
    Database database("rigStoredData");
    QStringList values;
    if (!database.open(path, "sqlite_master"))
        return values;
    for (QSqlQuery rows(statement, database.handle()); rows.next();)
        values << rows.value(0).toString();
    return values;
}

QStringList brokenFiles()
{
    QStringList broken = filesIn(".", "*.damaged-*");
    for (const QString& path : filesIn(".", "*.db")) {
        if (column(path, "PRAGMA integrity_check") != QStringList("ok"))
            broken << path;
    }
    for (const QString& path : filesIn(".", "*.bmp")) {
        if (loadImage(path).isNull())
            broken << path;
    }
    return broken;
}

void readParameters(StoredData& data)
{
    Database parameters(parameterDatabase.connection);
    // Regions are compared in the coordinates of the screen, so any image size serves.
    if (!parameters.open(parameterDatabase) || !data.regions.LoadDatafromFile({64, 64}))
        data.broken << "the regions";
    NameValueTable table(parameterDatabase);
    readParameterRows(table, data.settings);
}

void readCounters(StoredData& data)
{
    const std::optional<QByteArray> line = platform::readFile("count.txt");
    // A missing file is no fault and gives a total of 0. Otherwise there must be sixteen numbers,
    // each followed by one space; a line that begins with "12 0 " gives 12.
    if (line && !QRegularExpression(R"(^(\d+ ){16}$)").match(*line).hasMatch())
        data.broken << "count.txt";
    data.total = line.value_or("").split(' ').first().toInt();
}

} // namespace

StoredData StoredData::read()
{
    StoredData data;
    data.broken = brokenFiles();
    readParameters(data);
    readCounters(data);
    data.logArchive = "RECORD/" + platform::readFile("time.txt").value_or("") + ".db";
    // The archives come sorted by name and the current log goes last, so a line that moves into
    // the newest archive keeps its place.
    const QStringList logs = filesIn("RECORD", "*.db") << operationLogDatabase.path;
    for (const QString& path : logs)
        data.logLines << column(path, "SELECT recordtime || ' ' || remarks FROM RECORD ORDER BY rowid");
    return data;
}

} // namespace rig
