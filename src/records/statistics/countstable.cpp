#include "records/statistics/countstable.h"

#include "core/database.h"

#include <QSqlQuery>
#include <QVariant>

namespace {

QString rowName(int camera, int detection)
{
    return QStringLiteral("C%1_D%2").arg(camera).arg(detection);
}

QString toText(const CountDetect::Hourly& counts)
{
    QString text;
    for (const int count : counts)
        text += QString::number(count) + ' ';
    return text;
}

CountDetect::Hourly fromText(const QString& text)
{
    const QStringList numbers = text.simplified().split(' ');
    CountDetect::Hourly counts{};
    for (int hour = 0; hour < hoursPerDay; ++hour)
        counts[hour] = numbers.value(hour).toInt();
    return counts;
}

CountDetect loadCountDetect(QSqlQuery& select, const QString& row)
{
    select.addBindValue(row);
    if (!select.exec() || !select.next())
        return {};
    return {fromText(select.value(0).toString()), fromText(select.value(1).toString())};
}

void loadCountCamera(QSqlQuery& select, int camera, CountCamera& counts)
{
    for (int detection = 0; detection < maxDetections; ++detection)
        counts.detections[detection] += loadCountDetect(select, rowName(camera, detection));
}

bool saveCountDetect(QSqlQuery& update, const QString& row, const CountDetect& counts)
{
    update.addBindValue(toText(counts.ok));
    update.addBindValue(toText(counts.ng));
    update.addBindValue(row);
    return update.exec();
}

bool saveCountCamera(QSqlQuery& update, int camera, const CountAllCamera& counts, int detections)
{
    for (const int detection : sumThenEach(detections)) {
        if (!saveCountDetect(update, rowName(camera, detection), counts.at(camera, detection)))
            return false;
    }
    return true;
}

} // namespace

void loadCount(const QSqlDatabase& database, CountAllCamera& counts)
{
    QSqlQuery select(database);
    if (!select.prepare("SELECT value1, value2 FROM resstatistics WHERE name = ?"))
        return;
    for (int camera = 0; camera < maxCameras; ++camera)
        loadCountCamera(select, camera, counts.cameras[camera]);
}

bool saveCount(const QSqlDatabase& database, const CountAllCamera& counts, int cameras, int detections)
{
    const CountAllCamera summed = counts.clcCount(cameras, detections);
    Transaction transaction(database);
    QSqlQuery update(database);
    if (!update.prepare("UPDATE resstatistics SET value1 = ?, value2 = ? WHERE name = ?"))
        return false;
    for (const int camera : sumThenEach(cameras)) {
        if (!saveCountCamera(update, camera, summed, detections))
            return false;
    }
    return transaction.commit();
}
