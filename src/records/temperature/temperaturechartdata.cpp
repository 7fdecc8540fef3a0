/*
 * Keeps today's samples twice, in memory for the charts and as rows in the day's file, with room
 * for one archived day beside them. insertData() and insertDataBase() each feed one of the two
 * copies, so a new sample needs both calls. UpdateRecord() chooses the set that getData() reads.
 */
#include "records/temperature/temperaturechartdata.h"

#include "platform/clock.h"
#include "records/daylist.h"

TemperatureChartData* TemperatureChartData::instance = nullptr;

namespace {

// Any of the cameras' tables may be missing, and costs only its camera.
constexpr DatabaseFile temperatureDatabase{"Temperature", "TemperatureData.db", anyTable, "TemperatureDataNULL.db"};
constexpr char archiveDir[] = "./TemperatureData";

} // namespace

TemperatureChartData::TemperatureChartData()
    : m_file(temperatureDatabase, archiveDir), m_currentDay(dayNameOf(platform::today()))
{
    instance = this;
    if (m_file.ensureOpen())
        readData(m_file.handle(), m_todaySeries);
}

TemperatureChartData::~TemperatureChartData()
{
    instance = nullptr;
}

void TemperatureChartData::insertData(int camera, const QString& key, QPointF point)
{
    m_todaySeries.at(camera)[key].append(point);
}

// The file keeps one time for the whole set, while the points in memory keep their own. Points
// loaded again after a restart may therefore lie slightly elsewhere.
void TemperatureChartData::insertDataBase(int camera, int detection, const QVector<int>& zones,
                                          const QVector<long>& times, const QVector<double>& temperatures)
{
    // After a failure the file is looked over, and made anew if it is damaged.
    if (m_file.ensureOpen() && !writeSampleSet(m_file.handle(), camera, detection, times.value(0), zones, temperatures))
        m_file.close();
}

void TemperatureChartData::moveDataBase(const QString& day)
{
    // A file that can't be moved anywhere takes the new day's samples as well.
    if (!m_file.finishDay(day))
        qCritical("The temperatures of %s stay in %s", qUtf8Printable(day), temperatureDatabase.path);

    // The name comes from the clock, so this must run after the date has changed.
    m_currentDay = dayNameOf(platform::today());
    m_todaySeries = {};
    // Comes last, because a receiver may at once ask for the new day's name and series.
    emit dayChanged();
}

bool TemperatureChartData::UpdateRecord(QListWidgetItem* item)
{
    if (DayList::isArchived(*item))
        return viewArchivedDay(item->text());

    m_viewingToday = true;
    m_viewedSeries = {};
    return true;
}

bool TemperatureChartData::viewArchivedDay(const QString& day)
{
    Database reader("TemperatureArchive");
    TemperatureSeries series;
    bool readable = false;
    // A day may have several files, whose samples are joined. One readable file is enough, and
    // until then the day on view stays untouched.
    for (const QString& file : archive().filesOf(day)) {
        if (reader.open(file, temperatureDatabase.table)) {
            readData(reader.handle(), series);
            readable = true;
        }
        reader.close();
    }
    if (readable) {
        m_viewingToday = false;
        m_viewedSeries = std::move(series);
    }
    return readable;
}

QList<QPointF> TemperatureChartData::getData(int camera, const QString& key) const
{
    if (camera < 0 || camera >= maxCameras)
        return {};
    // An unknown key gives an empty list and adds no entry.
    return (m_viewingToday ? m_todaySeries : m_viewedSeries)[camera].value(key);
}
