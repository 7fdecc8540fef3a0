/*
 * Converts between the cameras' wide tables and one series of points per zone. Reading finds its
 * columns by position and writing by name, so both the order and the names of the tables' columns
 * matter here.
 */
#include "records/temperature/temperaturetables.h"

#include "core/serieskey.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

namespace {

QString tableOf(int camera)
{
    return QStringLiteral("camera%1").arg(camera + 1);
}

// After the row's time, each detection has a time of its own and then its zones.
constexpr int columnOf(int detection, int zone)
{
    // Each detection takes 11 columns. Zone 3 of detection 1 is column 2 + 11 + 3 = 16, and column
    // 12 is that detection's own time.
    return 2 + (1 + storedZones) * detection + zone;
}

void readCamera(const QSqlDatabase& database, int camera, QHash<QString, QList<QPointF>>& series)
{
    QSqlQuery rows(database);
    rows.setForwardOnly(true);
    // If the table is missing, this fails, and next() then returns no row.
    rows.exec("SELECT * FROM " + tableOf(camera));

    PerDetection<std::array<QList<QPointF>, storedZones>> points;
    while (rows.next()) {
        const auto time = double(rows.value(0).toLongLong());
        for (int detection = 0; detection < maxDetections; ++detection) {
            for (int zone = 0; zone < storedZones; ++zone) {
                const QVariant cell = rows.value(columnOf(detection, zone));
                bool isNumber = false;
                const double degrees = cell.isNull() ? 0 : cell.toDouble(&isNumber);
                if (isNumber)
                    points[detection][zone].append({time, degrees});
            }
        }
    }

    // The keys are built once per zone here, not once per cell. Appending keeps what an earlier
    // file of the same day has added.
    for (int detection = 0; detection < maxDetections; ++detection) {
        for (int zone = 0; zone < storedZones; ++zone)
            series[funcNumberToQString(detection, zone)] += points[detection][zone];
    }
}

} // namespace

void readData(const QSqlDatabase& database, TemperatureSeries& series)
{
    for (int camera = 0; camera < maxCameras; ++camera)
        readCamera(database, camera, series[camera]);
}

bool writeSampleSet(const QSqlDatabase& database, int camera, int detection, qint64 time, const QVector<int>& zones,
                    const QVector<double>& temperatures)
{
    QString zoneColumns;
    QVariantList degrees;
    for (int i = 0; i < zones.size(); ++i) {
        // Names and values grow together, so each placeholder gets its value. temperatures must be
        // at least as long as zones.
        if (zones[i] < storedZones) {
            zoneColumns += QStringLiteral(", D%1T%2").arg(detection).arg(zones[i]);
            degrees << temperatures[i];
        }
    }
    if (degrees.isEmpty())
        return true;

    QSqlQuery insert(database);
    // Camera 0, detection 1 and zones 0 and 3 give: INSERT INTO camera1 (insertTime, D1Time, D1T0,
    // D1T3) VALUES (?, ?, ?, ?).
    const QString statement =
        QStringLiteral("INSERT INTO %1 (insertTime, D%2Time%3) VALUES (?, ?%4)")
            .arg(tableOf(camera), QString::number(detection), zoneColumns, QString(", ?").repeated(degrees.size()));
    if (!insert.prepare(statement)) {
        // A missing table is no failure as long as the file lists others. An empty list counts as
        // a failure of the database itself.
        const QStringList tables = database.tables();
        return !tables.isEmpty() && !tables.contains(tableOf(camera));
    }
    // The time is bound twice, for the row and for its detection, in the order of the columns.
    for (const QVariant& value : QVariantList{time, time} + degrees)
        insert.addBindValue(value);
    return insert.exec();
}
