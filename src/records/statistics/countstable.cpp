/*
 * Converts between counts and the rows of the statistics table. Loading runs one prepared query
 * for each possible camera and detection and adds what it finds, so several files can be loaded
 * into the same counts. Saving binds one row to an update that the caller has prepared.
 */
#include "records/statistics/countstable.h"

#include <QSqlQuery>
#include <QVariant>

#include <charconv>

namespace {

QString rowName(int camera, int detection)
{
    return QStringLiteral("C%1_D%2").arg(camera).arg(detection);
}

// QString::number goes through the locale, and for a whole file of rows took longer than the commit.
QString toText(const CountDetect::Hourly& counts)
{
    constexpr int widestInt = 11;
    // An int takes at most 11 characters, as in -2147483648, and a space follows each, so 24
    // numbers need no more than 288.
    std::array<char, hoursPerDay*(widestInt + 1)> text;
    char* end = text.data();
    for (const int count : counts) {
        end = std::to_chars(end, text.data() + text.size(), count).ptr;
        *end++ = ' ';
    }
    return QString::fromLatin1(text.data(), static_cast<int>(end - text.data()));
}

CountDetect::Hourly fromText(const QString& text)
{
    // simplified() removes the space that toText() leaves at the end. A missing or unreadable
    // number becomes 0.
    const QStringList numbers = text.simplified().split(' ');
    CountDetect::Hourly counts{};
    for (int hour = 0; hour < hoursPerDay; ++hour)
        counts[hour] = numbers.value(hour).toInt();
    return counts;
}

CountDetect loadCountDetect(QSqlQuery& select, const QString& row)
{
    select.addBindValue(row);
    // A row that is absent or can't be read counts as zeros.
    if (!select.exec() || !select.next())
        return {};
    return {fromText(select.value(0).toString()), fromText(select.value(1).toString())};
}

void loadCountCamera(QSqlQuery& select, int camera, CountCamera& counts)
{
    for (int detection = 0; detection < maxDetections; ++detection)
        counts.detections[detection] += loadCountDetect(select, rowName(camera, detection));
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

bool saveCountDetect(QSqlQuery& update, int camera, int detection, const CountDetect& counts)
{
    // The values are bound in the order of the placeholders: OK, NG, name. An UPDATE adds no row,
    // so the table must already have one of this name.
    update.addBindValue(toText(counts.ok));
    update.addBindValue(toText(counts.ng));
    update.addBindValue(rowName(camera, detection));
    return update.exec();
}
