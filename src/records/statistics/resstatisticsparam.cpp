/*
 * Counts results into m_live, queues a save after each, and ends the production day when a result
 * or the clock falls outside it. m_live holds single cells only; clcCount() works out the sums for
 * the view and for the file. The queued jobs share the writer, which keeps the file open between
 * saves, so it has to let go before m_file can archive the file. The day's start is also kept in a
 * text file, so that it outlives a restart.
 */
#include "records/statistics/resstatisticsparam.h"

#include "core/globals.h"
#include "core/panel.h"
#include "core/texts.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/writequeue.h"
#include "records/statistics/countstable.h"
#include "records/statistics/countswriter.h"
#include "uikit/globalboxes.h"

#include <QFile>

ResStatisticsParam* gpResStatisticsParam = nullptr;

namespace {

constexpr DatabaseFile statisticsDatabase{"dbResStatistics", "ResStatistics.db", countsTable, "ResStatisticsNULL.db"};
// The same file under a second connection name, because Qt allows a connection to be used only in
// the thread that made it, and the writer works on the queue's thread.
constexpr DatabaseFile writerDatabase{"dbResStatisticsWriter", statisticsDatabase.path, countsTable,
                                      statisticsDatabase.templatePath};
constexpr char archiveFolder[] = "./ResStatistics";
constexpr char dayStartFile[] = "restime.txt";

QDateTime startOfProductionDay(const QDateTime& time)
{
    // At 07:30 on the 5th, the day is the one that began at 08:00 on the 4th.
    const int daysBack = time.time().hour() < firstHourOfDay ? 1 : 0;
    return {time.date().addDays(-daysBack), QTime(firstHourOfDay, 0)};
}

} // namespace

ResStatisticsParam::ResStatisticsParam()
    : m_file(statisticsDatabase, archiveFolder), m_writer(std::make_shared<CountsWriter>(writerDatabase, archiveFolder))
{
    gpResStatisticsParam = this;

    // Without a sound template a restart would mend nothing, so the results are then counted in memory alone.
    if (m_file.ensureOpen()) {
        loadCount(m_file.handle(), m_live);
        // From here on only the writer holds the file, until the day is archived.
        m_file.close();
    } else if (QFile::exists(statisticsDatabase.path)) {
        warn(text(Text::StatisticsFileError));
        if (isSoundCopy(statisticsDatabase, statisticsDatabase.templatePath))
            rebootPanel();
    }
    readTime();
}

ResStatisticsParam::~ResStatisticsParam()
{
    // Has the queue close the writer, so that the writer's destructor has nothing left to close,
    // whichever thread it runs on.
    letGoOfFile();
    gpResStatisticsParam = nullptr;
}

void ResStatisticsParam::readTime()
{
    if (const auto stored = platform::readFile(dayStartFile))
        m_dayStart = QDateTime::fromSecsSinceEpoch(stored->trimmed().toUInt());
    else
        setDayStart(startOfProductionDay(platform::now()));
}

void ResStatisticsParam::setDayStart(const QDateTime& start)
{
    m_dayStart = start;
    if (!platform::replaceFile(dayStartFile, QByteArray::number(start.toSecsSinceEpoch())))
        qCritical("%s can't be written", dayStartFile);
}

void ResStatisticsParam::checkDate()
{
    checkDate(platform::now());
}

// The end is exclusive: a day begun at 08:00 on the 4th is over at 08:00 on the 5th. A time before
// the start, as after the clock is set back, ends the day too.
void ResStatisticsParam::checkDate(const QDateTime& time)
{
    // By the calendar, since a day in which summer time begins or ends does not have 24 hours.
    if (time < m_dayStart || time >= m_dayStart.addDays(1))
        NextDay(startOfProductionDay(time));
}

void ResStatisticsParam::NextDay(const QDateTime& start)
{
    // The archive must hold the last counts, so they are queued first and letGoOfFile() waits
    // until they are written.
    save();
    letGoOfFile();
    // A file that can't be moved anywhere stays in use, and the next result tries again.
    const bool archived = m_file.finishDay(dayName());
    m_file.close();
    if (!archived)
        return;

    // Cleared only after the move. Until then the counts and the day's start must go on matching
    // the file in use.
    m_live = {};
    setDayStart(start);
    emit dayChanged();
}

void ResStatisticsParam::Add(const QDateTime& taken, bool ok, int camera, int detection)
{
    // The day has to be settled before counting, or the result would be added to the counts of the
    // wrong day.
    checkDate(taken);
    CountDetect& counts = m_live.cameras.at(camera).detections.at(detection);
    ++(ok ? counts.ok : counts.ng).at(taken.time().hour());
    save();
    emit counted();
}

void ResStatisticsParam::save() const
{
    // The job owns copies of the counts and of both numbers, so later results can't change them
    // while it runs. Each save carries the whole day, so one that gives way to a newer save loses
    // nothing.
    platform::writeLater(statisticsDatabase.path,
                         [writer = m_writer, counts = m_live, cameras = numCamera, detections = gDNum] {
                             if (!writer->write(counts, cameras, detections))
                                 qWarning("%s can't be written", statisticsDatabase.path);
                         });
}

void ResStatisticsParam::letGoOfFile()
{
    // Only once the saves are done, since a write for the same file that has not begun would give way to this one.
    platform::finishWrites();
    // Closing is queued like a write, since the writer must be closed on the thread that uses it.
    // The second wait ensures that the file is free on return.
    platform::writeLater(statisticsDatabase.path, [writer = m_writer] { writer->close(); });
    platform::finishWrites();
}

void ResStatisticsParam::setFindCount()
{
    m_view = m_live.clcCount(numCamera, gDNum);
}

bool ResStatisticsParam::setFindCount(Database& reader, const QString& day)
{
    // A day may have several files. Their cells are added up here, and the sums are worked out
    // once, after the last file. One readable file is enough to replace the view.
    CountAllCamera counts;
    bool readable = false;
    for (const QString& file : archive().filesOf(day)) {
        if (reader.open(file, countsTable)) {
            loadCount(reader.handle(), counts);
            readable = true;
        }
        reader.close();
    }
    if (readable)
        m_view = counts.clcCount(numCamera, gDNum);
    return readable;
}

int ResStatisticsParam::getCount(ShiftType shift, bool ok, int camera, int detection) const
{
    const sCount totals = m_view.at(camera, detection).totals(shift);
    return ok ? totals.ok : totals.ng;
}

QList<int> ResStatisticsParam::getRes(ShiftType shift, bool ok, int camera, int detection) const
{
    return m_view.at(camera, detection).hourly(shift, ok);
}
