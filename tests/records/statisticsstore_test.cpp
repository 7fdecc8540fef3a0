/*
 * Drives the statistics store with a set clock and checks its counts through its own getters, in
 * the database of the running day and in the files of earlier days. A production day runs from
 * 08:00 to 08:00, so results of the small hours belong to the date before. The fixture holds one
 * store at a time: startAt replaces it as a restart of the program would, and countAt adds a
 * result and waits for the write, so that a query that follows can see it. okResults then lays the
 * running day and the archive side by side in one list for comparison.
 */
#include "records/statistics/resstatisticsparam.h"

#include "core/globals.h"
#include "platform/writequeue.h"
#include "recordshelpers.h"
#include "rig/standintools.h"
#include "support/touchfixture.h"

#include <QDir>
#include <QMap>
#include <QScopeGuard>

namespace {

constexpr char dayFile[] = "ResStatistics.db";

// A row's text: zeros, but for the given hours.
QString hourly(const QMap<int, int>& counts)
{
    // A space follows each number, the last one too, and the comparison with the stored text is
    // exact.
    QString text;
    for (int hour = 0; hour < 24; ++hour)
        text += QString("%1 ").arg(counts.value(hour));
    return text;
}

QString storedRow(const QString& file, const QString& name)
{
    // value(0) gives an empty string when there is no such row, so a missing row fails the
    // comparison and not the access.
    return sql(file, "SELECT value1, value2 FROM resstatistics WHERE name = '" + name + "'").value(0);
}

class StatisticsStore : public TouchFixture {
public:
    StatisticsStore()
    {
        numCamera = 2;
        gDNum = 2;
    }

    void startAt(const QString& time)
    {
        // The old store goes before the clock moves, so it never sees the new time, and the new
        // one is built at that time.
        store.reset();
        setClockTo(time);
        store.emplace();
        store->checkDate();
    }

    void countAt(const QString& time, bool ok = true, int camera = 0, int detection = 0)
    {
        setClockTo(time);
        store->Add(localTime(time), ok, camera, detection);
        // Add leaves the write to a queue. Without this wait a query of the file could run before
        // the counts are in it.
        platform::finishWrites();
    }

    // Every OK result on record as "<day> <hour>h x<count>": the running day, then the archive.
    QStringList okResults()
    {
        QStringList results;
        const auto addView = [&](const QString& day) {
            // WholeDay is indexed by the hour of the clock and not by the hour of the shift: index
            // 7 is 07:00, the last hour of the day.
            const QList<int> counts = store->getRes(ShiftType::WholeDay, true, allCameras, allDetections);
            for (int hour = 0; hour < counts.size(); ++hour) {
                if (counts[hour] != 0)
                    results << QString("%1 %2h x%3").arg(day).arg(hour).arg(counts[hour]);
            }
        };
        // getRes answers for the day that setFindCount chose last, so addView has to follow each
        // choice directly.
        store->setFindCount();
        addView("running " + store->dayName());
        Database reader("reader");
        for (const QString& day : store->archive().days()) {
            EXPECT_TRUE(store->setFindCount(reader, day));
            addView(day);
        }
        return results;
    }

    std::optional<ResStatisticsParam> store;
};

TEST_F(StatisticsStore, KeepsHoursShiftsAndSumsAcrossARestart)
{
    startAt("2024-05-01 09:00:00");
    countAt("2024-05-01 08:10:00", true, 0, 0);
    countAt("2024-05-01 19:10:00", true, 1, 0);
    countAt("2024-05-01 19:20:00", false, 1, 1);
    countAt("2024-05-01 20:10:00", true, 1, 1);
    // 07:00 on 2 May still belongs to 1 May, so the new store must go on from the counts on file.
    startAt("2024-05-02 07:00:00");
    countAt("2024-05-02 07:10:00", true, 1, 1);

    EXPECT_EQ(fileContent("restime.txt"), QByteArray::number(localTime("2024-05-01 08:00:00").toSecsSinceEpoch()));
    EXPECT_EQ(storedRow(dayFile, "C1_D1"), hourly({{7, 1}, {20, 1}}) + '|' + hourly({{19, 1}}));
    // An 8 in a row's name marks a sum. C1_D8 is camera 1 over its detections: the OK of 19:10
    // from detection 0 joins those of 07:10 and 20:10 from detection 1.
    EXPECT_EQ(storedRow(dayFile, "C1_D8"), hourly({{7, 1}, {19, 1}, {20, 1}}) + '|' + hourly({{19, 1}}));
    EXPECT_EQ(storedRow(dayFile, "C8_D0"), hourly({{8, 1}, {19, 1}}) + '|' + hourly({}));
    EXPECT_EQ(storedRow(dayFile, "C8_D8"), hourly({{7, 1}, {8, 1}, {19, 1}, {20, 1}}) + '|' + hourly({{19, 1}}));

    store->setFindCount();
    // The morning shift takes in 19:10 but not 20:10, so 08:10 and 19:10 make two.
    EXPECT_EQ(store->getCount(ShiftType::Morning, true, allCameras, allDetections), 2);
    EXPECT_EQ(store->getCount(ShiftType::Morning, false, 1, allDetections), 1);
    EXPECT_EQ(store->getCount(ShiftType::Night, false, allCameras, allDetections), 0);
    // The night list begins at 20:00, so 20:10 is its first entry and 07:10 its twelfth and last.
    EXPECT_EQ(store->getRes(ShiftType::Night, true, allCameras, 1), QList<int>({1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}));
}

TEST_F(StatisticsStore, ADayEndsAtEightAndDaysSwitchedOffLeaveNoFile)
{
    startAt("2024-05-02 07:00:00");
    countAt("2024-05-02 07:59:00");
    setClockTo("2024-05-02 08:00:30");
    // The clock is past 08:00, but a result is counted by its own time. This one joins that of
    // 07:59 and makes 7h x2 for 1 May.
    store->Add(localTime("2024-05-02 07:59:59"), true, 0, 0);
    countAt("2024-05-02 08:00:00");
    // 03:00 on 6 May belongs to 5 May. No result falls on 3 or 4 May, so neither gets a file.
    startAt("2024-05-06 03:00:00");
    countAt("2024-05-06 03:00:00");
    countAt("2024-05-06 08:30:00");
    startAt("2024-05-06 09:00:00");

    EXPECT_EQ(okResults(),
              QStringList({"running 2024-05-06 8h x1", "2024-05-05 3h x1", "2024-05-02 8h x1", "2024-05-01 7h x2"}));
    EXPECT_EQ(QDir("ResStatistics").entryList(QDir::Files),
              QStringList({"2024-05-01.db", "2024-05-02.db", "2024-05-05.db"}));
}

TEST_F(StatisticsStore, ADayThatComesRoundAgainAddsToItsArchive)
{
    startAt("2024-05-01 10:00:00");
    countAt("2024-05-01 10:00:00");
    countAt("2024-05-02 09:00:00");
    // The clock has gone back, so 1 May runs again although it already has an archive. When it
    // ends once more, 10:30 must join 10:00 there instead of replacing it.
    countAt("2024-05-01 10:30:00");
    countAt("2024-05-01 11:00:00");
    startAt("2024-05-03 09:00:00");

    EXPECT_EQ(okResults(), QStringList({"2024-05-02 9h x1", "2024-05-01 10h x2", "2024-05-01 11h x1"}));
}

TEST_F(StatisticsStore, TheDaysOfSummerTimeEndAtEightToo)
{
    const QByteArray zone = qgetenv("TZ");
    // isNull tells a variable that was not set from one that was empty, so either state comes back
    // as it was.
    const auto restoreZone = qScopeGuard([&] { zone.isNull() ? qunsetenv("TZ") : qputenv("TZ", zone); });
    qputenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3");

    startAt("2024-03-30 09:00:00");
    // The clocks go forward in this night, and the day has 23 hours. With a fixed length of 24
    // hours 08:30 would still count as 30 March.
    countAt("2024-03-31 08:30:00");
    startAt("2024-10-26 09:00:00");
    // This night has an extra hour: 07:30 comes 24 and a half hours after the day began and yet
    // belongs to it.
    countAt("2024-10-27 07:30:00");
    countAt("2024-10-27 07:40:00");

    EXPECT_EQ(okResults(), QStringList({"running 2024-10-26 7h x2", "2024-03-31 8h x1"}));
}

TEST_F(StatisticsStore, ADayWaitsBesideAnArchiveThatTakesNothing)
{
    startAt("2024-05-01 10:00:00");
    blockFolder("ResStatistics");
    countAt("2024-05-01 10:00:00");
    // 1 May ends here but cannot move into the blocked folder. It must stay readable as a day of
    // its own and not mix with the counts of 2 May.
    countAt("2024-05-02 09:00:00");
    const QStringList expected{"running 2024-05-02 9h x1", "2024-05-01 10h x1"};
    EXPECT_EQ(okResults(), expected);

    QFile::remove("ResStatistics");
    // A new start moves the waiting day into the archive.
    startAt("2024-05-02 10:00:00");
    EXPECT_EQ(okResults(), expected);
    EXPECT_TRUE(QFile::exists("ResStatistics/2024-05-01.db"));
}

TEST_F(StatisticsStore, AFailedSaveWritesNothingAndTheNextOneCatchesUp)
{
    startAt("2024-05-01 10:00:00");
    countAt("2024-05-01 10:00:00", true, 1, 1);
    // The trigger refuses one row. That the sum row C8_D8 stays at one as well shows that a save
    // goes in whole or not at all.
    sql(dayFile, "CREATE TRIGGER refuse BEFORE UPDATE ON resstatistics WHEN old.name = 'C1_D1' "
                 "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    countAt("2024-05-01 10:10:00", true, 1, 1);
    EXPECT_EQ(storedRow(dayFile, "C8_D8"), hourly({{10, 1}}) + '|' + hourly({}));

    sql(dayFile, "DROP TRIGGER refuse");
    // This result is from camera 0, so C1_D8 can reach two only if the save also brings in the
    // result refused before.
    countAt("2024-05-01 10:20:00", true, 0, 0);
    EXPECT_EQ(storedRow(dayFile, "C1_D8"), hourly({{10, 2}}) + '|' + hourly({}));
    startAt("2024-05-01 10:30:00");
    EXPECT_EQ(okResults(), QStringList("running 2024-05-01 10h x3"));
}

TEST_F(StatisticsStore, DetectionsOutOfUseAddNothingButKeepTheirCounts)
{
    gDNum = 4;
    startAt("2024-05-01 10:00:00");
    countAt("2024-05-01 10:00:00", true, 0, 3);
    gDNum = 2;
    startAt("2024-05-01 11:00:00");
    countAt("2024-05-01 11:00:00");
    // Detection 3 lies outside the two in use, so its result of 10:00 is left out of the sum.
    EXPECT_EQ(okResults(), QStringList("running 2024-05-01 11h x1"));

    gDNum = 4;
    countAt("2024-05-01 11:10:00");
    // With four detections in use again the 10:00 result is back in the stored sum, so it was kept
    // all along.
    EXPECT_EQ(storedRow(dayFile, "C8_D8"), hourly({{10, 1}, {11, 2}}) + '|' + hourly({}));
}

TEST_F(StatisticsStore, ADamagedFileIsKeptAsideAndMadeAnew)
{
    writeFile(dayFile, "not a database");
    startAt("2024-05-01 10:00:00");
    countAt("2024-05-01 10:00:00");

    EXPECT_EQ(storedRow(dayFile, "C0_D0"), hourly({{10, 1}}) + '|' + hourly({}));
    EXPECT_EQ(fileContent(QDir().entryList({"ResStatistics.db.damaged-*"}).value(0)), "not a database");
    EXPECT_TRUE(user.messages.isEmpty());
}

TEST_F(StatisticsStore, AFileRemovedWhileCountingIsMadeAnewFromMemory)
{
    startAt("2024-05-01 10:00:00");
    countAt("2024-05-01 10:00:00");
    QFile::remove(dayFile);
    // The new file must hold both results, though just this one came after the loss.
    countAt("2024-05-01 10:10:00");

    EXPECT_EQ(storedRow(dayFile, "C0_D0"), hourly({{10, 2}}) + '|' + hourly({}));
}

TEST_F(StatisticsStore, ADayWhoseFileWasDamagedOnTheWayIsArchivedFromMemory)
{
    startAt("2024-05-01 10:00:00");
    countAt("2024-05-01 10:00:00");
    // The database still opens, but its table is gone, so the day can be archived only from what
    // the store remembers.
    sql(dayFile, "DROP TABLE resstatistics");
    countAt("2024-05-02 09:00:00");

    EXPECT_EQ(okResults(), QStringList({"running 2024-05-02 9h x1", "2024-05-01 10h x1"}));
}

TEST_F(StatisticsStore, WithoutASoundTemplateItCountsInMemoryAndNeverRestartsThePanel)
{
    // With the template gone the count is held in memory, under the day that the clock gives.
    QFile::remove("ResStatisticsNULL.db");
    startAt("2024-05-01 10:00:00");
    countAt("2024-05-02 10:00:00");
    EXPECT_EQ(okResults(), QStringList("running 2024-05-02 10h x1"));

    for (const char* file : {"ResStatisticsNULL.db", dayFile})
        writeFile(file, "not a database");
    startAt("2024-05-02 11:00:00");
    countAt("2024-05-02 11:00:00");
    EXPECT_EQ(user.messages, QStringList(text(Text::StatisticsFileError)));
    // With no sound template to replace it, the damaged day file stays in its place.
    EXPECT_EQ(QDir().entryList({"*.damaged-*"}), QStringList());
    EXPECT_TRUE(rig::toolCalls("reboot").empty());
}

} // namespace
