/*
 * Checks that log lines, counts and result pictures outlast changes of day, damaged files and a
 * disk that refuses to write. Log lines go into RECORD.db, and when the day changes they move to
 * an archive named after their day in the folder RECORD, while time.txt keeps the current day.
 * Pictures are handed over through shared globals, written to folders and then counted. The tests
 * set the clock themselves and judge mostly by the files left behind.
 */
#include "cameras/station/picturehandover.h"
#include "core/globals.h"
#include "core/programfolder.h"
#include "core/texts.h"
#include "mainwindow/storage/operationlogstore.h"
#include "mainwindow/storage/productioncounters.h"
#include "mainwindow/storage/productionrecords.h"
#include "platform/writequeue.h"
#include "records/statistics/resstatisticsparam.h"
#include "records/temperature/temperaturechartdata.h"
#include "rig/standintools.h"
#include "support/panelfixture.h"

#include <QDir>
#include <QSqlQuery>
#include <QThread>
#include <QVariant>

namespace {

// The constructor only sets the clock and the number of cameras. A test calls start() when its
// files are ready, so it can begin with damaged or missing ones.
class Storage : public PanelFixture {
protected:
    Storage()
    {
        numCamera = 1;
        setDay(1);
    }

    void start()
    {
        // The log comes first because the records keep working with it. Both are declared after
        // what they use, so they are also destroyed before it.
        log.emplace(database, state.access, [this](const QString& message) { told << message; });
        records.emplace(*log, temperatures);
    }

    // Noon is well past eight, when the production day turns, so the calendar day and the
    // production day agree.
    static void setDay(int day) { rig::setClock({{2031, 3, day}, {12, 0}}); }

    void changeDay(int day)
    {
        // The clock must be moved first: the check compares it with the day on record, and is
        // called directly so that no test waits for a timer.
        setDay(day);
        records->SlotCheckDate();
    }

    static QStringList linesOf(const QString& path)
    {
        // Opened under a connection name of its own, apart from the one the log store uses. A line
        // reads as level and remark, such as "Advanced: two".
        Database file("test");
        EXPECT_TRUE(file.open(path, "RECORD")) << path.toStdString();
        QStringList lines;
        for (QSqlQuery query("SELECT recordpassword || ': ' || remarks FROM RECORD", file.handle()); query.next();)
            lines << query.value(0).toString();
        return lines;
    }

    static void handOver(std::initializer_list<PictureKind> kinds, int firstNgRegion)
    {
        // The globals are shared with the code that saves the pictures, so the picture, its flag
        // and the region number are set under one lock and cannot be seen half done.
        const std::lock_guard lock(pMutexSaveFail);
        for (const PictureKind kind : kinds) {
            gpFailImage[0][1][kind] = ResultPicture(StationData(0, {320, 240}), 1, kind, "");
            gisSaveFail[0][1][kind] = true;
        }
        gFailIndex[0][1] = firstNgRegion;
    }

    static QStringList pictures(PictureKind kind) { return QDir(alarmImageFolder(0, 1, kind)).entryList(QDir::Files); }

    Database database{operationLogDatabase.connection};
    QStringList told;
    TemperatureChartData temperatures;
    std::optional<OperationLogStore> log;
    std::optional<ProductionRecords> records;
};

} // namespace

TEST_F(Storage, NoLogLineIsLostWhateverTheClockAndTheDiskDo)
{
    // A date that cannot be read is replaced by today's on start.
    writeFile("time.txt", "../not a date");
    start();
    EXPECT_EQ(fileContent("time.txt"), "2031-03-01");
    // Quotes and SQL in a remark must come back as plain text.
    log->InsertRecord("it's \"one\"; DROP TABLE RECORD");
    changeDay(2);
    // The log was given the level itself and not a copy of its value at the start, so the change
    // shows in the next line.
    state.access = AccessLevel::Advanced;
    log->InsertRecord("two");

    // The clock goes back to a day that already has an archive. The new line must be added to that
    // archive and not replace it.
    changeDay(1);
    log->InsertRecord("one again");
    changeDay(3);
    EXPECT_EQ(linesOf("RECORD/2031-03-01.db"),
              (QStringList{"Unlogged: it's \"one\"; DROP TABLE RECORD", "Advanced: one again"}));
    EXPECT_EQ(linesOf("RECORD/2031-03-02.db"), QStringList{"Advanced: two"});

    log->InsertRecord("three");
    ASSERT_TRUE(QDir().rename("RECORD", "away"));
    // A plain file with the folder's name keeps the archive from being made, so the day's lines
    // must stay in RECORD.db.
    writeFile("RECORD", "in the folder's way");
    changeDay(4);
    EXPECT_EQ(linesOf("RECORD.db"), QStringList{"Advanced: three"});

    QFile::remove("RECORD");
    writeFile("RECORD/2031-03-03.db", "a damaged namesake");
    // The clock has not moved since, so this check only retries the archive that failed. The line
    // still goes to the 3rd, the day it was written, and the damaged file of that name gives way.
    records->SlotCheckDate();
    EXPECT_EQ(linesOf("RECORD/2031-03-03.db"), QStringList{"Advanced: three"});
    EXPECT_EQ(linesOf("RECORD.db"), QStringList());
    EXPECT_EQ(fileContent("time.txt"), "2031-03-04");
}

TEST_F(Storage, ALogThatVanishesOrIsDamagedComesBackAtOnce)
{
    const QString remade = "Unlogged: " + text(Text::OperationLogRemade);
    ASSERT_TRUE(database.open(operationLogDatabase));
    start();
    log->InsertRecord("one");
    // Removed while the store has it open, so the loss has to be noticed at the next insert. The
    // line written before comes back too.
    ASSERT_TRUE(QFile::remove("RECORD.db"));
    log->InsertRecord("two");
    EXPECT_EQ(linesOf("RECORD.db"), (QStringList{"Unlogged: one", remade, "Unlogged: two"}));

    {
        QFile file("RECORD.db"); // Overwritten in place, while it is open.
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        file.write(QByteArray(4096, 'x'));
    }
    log->InsertRecord("three");
    // Here the old lines cannot be read back. The log starts anew with the notice, and the damaged
    // file is kept under another name.
    EXPECT_EQ(linesOf("RECORD.db"), (QStringList{remade, "Unlogged: three"}));
    EXPECT_EQ(QDir().entryList({"RECORD.db.damaged-*"}).size(), 1);
    EXPECT_EQ(told, QStringList({text(Text::OperationLogRemade), text(Text::OperationLogRemade)}));

    changeDay(2);
    EXPECT_EQ(linesOf("RECORD/2031-03-01.db"), (QStringList{remade, "Unlogged: three"}));
    EXPECT_TRUE(QFile::exists("TemperatureData/2031-03-01.db"));

    // Without a template nothing can be written, but the days still go on.
    told.clear();
    // Moved aside and not deleted, so that it can be put back for the last step.
    QFile::rename(operationLogDatabase.templatePath, "template aside");
    QFile::remove("RECORD.db");
    log->InsertRecord("lost");
    changeDay(3);
    log->InsertRecord("lost too");
    // Two inserts fail but the user is told once.
    EXPECT_EQ(told, QStringList{text(Text::OperationLogUnwritable)});
    EXPECT_EQ(fileContent("time.txt"), "2031-03-03");
    EXPECT_TRUE(QFile::exists("TemperatureData/2031-03-02.db"));

    QFile::rename("template aside", operationLogDatabase.templatePath);
    // The next insert makes the log again without a restart. The two lost lines do not come back.
    log->InsertRecord("four");
    EXPECT_EQ(linesOf("RECORD.db"), (QStringList{remade, "Unlogged: four"}));
}

TEST_F(Storage, AnArchiveWhoseMakingWasCutOffIsMadeAgain)
{
    start();
    log->InsertRecord("one");
    // SQLite takes an empty file for an empty database, and sqlite_master is a table that any
    // database has.
    writeFile("draft.db", "");
    Database draft("draft");
    ASSERT_TRUE(draft.open("draft.db", "sqlite_master"));
    // More than the cache holds, so that it reaches the file before the commit.
    for (const char* statement : {"BEGIN", "CREATE TABLE RECORD AS SELECT zeroblob(5000000)"})
        ASSERT_TRUE(QSqlQuery(draft.handle()).exec(statement));
    // Copied while the transaction is open, so the archive holds half-written pages and a journal
    // beside it, as after a power cut. The journal has to keep the database's name, since SQLite
    // finds it by that.
    for (const QString ending : {".db", ".db-journal"})
        ASSERT_TRUE(QFile::copy("draft" + ending, "RECORD/2031-03-01" + ending));

    changeDay(2);
    EXPECT_EQ(QDir("RECORD").entryList(QDir::Files), QStringList("2031-03-01.db"));
    EXPECT_EQ(linesOf("RECORD/2031-03-01.db"), QStringList{"Unlogged: one"});
}

TEST_F(Storage, CountersThatMakeNoSenseReadAsZero)
{
    // Traced: 5 and 1 stay, -3 and 100000001 are out of range and give 0, and 08 reads as 8. The x
    // gives 0, as does the 7 behind it, and the rest is filled up to sixteen numbers.
    writeFile("count.txt", "5 1 -3 100000001 08 x 7");
    CountRead();
    CountWrite();
    // Writes are queued, so the file is read only after the queue is empty.
    platform::finishWrites();
    EXPECT_EQ(fileContent("count.txt"), "5 1 0 0 8 0 0 0 0 0 0 0 0 0 0 0 ");
}

TEST_F(Storage, PicturesAreFiledPrunedAndCounted)
{
    gPicNumNG = 2;
    start();
    writeFile(alarmImageFolder(0, 1, PictureKind::Ng) + "/old.JPG", "");

    // With a region number of 3 both pictures land in the NG folder, their names starting with 3_.
    // The limit of two then pushes out old.JPG.
    handOver({PictureKind::Ng, PictureKind::Ok}, 3);
    ASSERT_TRUE(waitUntil([] { return gAllNum[0] == 2; }));
    EXPECT_EQ(pictures(PictureKind::Ng).filter(QRegExp(R"(^3_2031-03-01_12\.\d\d\.\d\d\.jpg$)")).size(), 2);
    EXPECT_EQ(pictures(PictureKind::Ng).size(), 2);

    // Zero means that no region failed, so this picture goes to the OK folder.
    handOver({PictureKind::Ok}, 0);
    ASSERT_TRUE(waitUntil([] { return gAllNum[0] == 3; }));
    EXPECT_EQ(QImage(alarmImageFolder(0, 1, PictureKind::Ok) + '/' + pictures(PictureKind::Ok).value(0)).size(),
              QSize(320, 240));

    QDir("alarmimage").removeRecursively();
    handOver({PictureKind::Ok}, 0);
    // Four pictures were handed over, two of them with a failed region, which makes the 4 and 2.
    EXPECT_TRUE(waitUntil([] { return fileContent("count.txt").startsWith("4 2 0 0 "); }))
        << "counted though not written";
}

TEST_F(Storage, APictureTakenBeforeEightIsCountedInItsOwnDay)
{
    gisUseStatistics = true;
    rig::setClock({{2031, 3, 2}, {7, 59, 50}});
    start();
    handOver({PictureKind::Ok}, 0);
    // Written, but not yet counted: that waits for the event loop, by when the day is over.
    for (int wait = 0; wait < 2000 && pictures(PictureKind::Ok).isEmpty(); ++wait)
        QThread::msleep(10);
    ASSERT_EQ(pictures(PictureKind::Ok).size(), 1);
    // Moved past eight before the event loop runs again, so the count happens on the new day for a
    // picture from the old one.
    rig::setClock({{2031, 3, 2}, {8, 0, 5}});
    ASSERT_TRUE(waitUntil([] { return gAllNum[0] == 1; }));

    gpResStatisticsParam->setFindCount();
    // The picture was taken at 07:59:50 on the 2nd, which still belongs to the production day of
    // the 1st.
    EXPECT_EQ(gpResStatisticsParam->dayName(), "2031-03-01");
    EXPECT_EQ(gpResStatisticsParam->getRes(ShiftType::WholeDay, true, 0, 1).value(7), 1);
}
