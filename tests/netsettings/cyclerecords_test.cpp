/*
 * Checks the cycle log from both ends: Pelto_Record_Manager appends a line to the file of the
 * current day for each slotUpdate, and Pelto_Record_Dia shows the lines again in its table. The
 * tests move the clock to choose the day, feed in cycle times in tenths of a second, and compare
 * either the file's text or the table's cells.
 */
#include "netfixture.h"

#include "netsettings/cyclerecords/pelto_record_dia.h"
#include "support/finger.h"

#include <QDir>
#include <QRegularExpression>
#include <QTableView>

namespace {

const QString folder = "ved_adi/workspace/pelto_record/Videoimage/CycleLog/";
const QString titles = "记录数,机台号,产品名,生产穴数,日期,记录时间,周期计时,IP地址,\n";

class CycleRecords : public NetFixture {
protected:
    // Takes a single digit, as dayFile does, which puts a fixed 0 before the day.
    static void goToDay(int day) { rig::setClock(QDateTime({2024, 3, day}, {14, 15})); }

    // With the running clock's minutes and seconds blanked out.
    static QString dayFile(int day)
    {
        return QString(fileContent(folder + QString("2024-03-0%1.txt").arg(day)))
            .replace(QRegularExpression(R"(:\d\d:\d\d,)"), ":mm:ss,");
    }

    // Reads the table row by row: with 8 columns, cell 9 is row 1, column 1. Cells without data
    // become empty strings, so a short page can be read with a fixed number of rows.
    static QStringList cells(const Pelto_Record_Dia& dialog, int rows, int columns)
    {
        const QAbstractItemModel* model = dialog.findChild<QTableView*>()->model();
        QStringList texts;
        for (int cell = 0; cell < rows * columns; ++cell)
            texts << model->index(cell / columns, cell % columns).data().toString();
        return texts;
    }

    // Constructed after the base class, when the card files are already in place.
    NetworkManager network;
};

TEST_F(CycleRecords, EveryCycleIsALineInTheFileOfItsDay)
{
    goToDay(3);
    // Each manager counts from 1, so the next one writes a second record 1 into the same file. Its
    // count then runs on across the days: 2 on the 4th, 3 back on the 3rd.
    Pelto_Record_Manager().slotUpdate(234);

    Pelto_Record_Manager nextRun;
    nextRun.slotUpdate(7);
    goToDay(4);
    nextRun.slotUpdate(100);
    goToDay(3);
    nextRun.slotUpdate(-15);

    EXPECT_EQ(dayFile(3), titles + "1,A01,P01,2,2024-03-03,14:mm:ss,23.4,0.0.0.0,\n"
                                   "1,A01,P01,2,2024-03-03,14:mm:ss,0.7,0.0.0.0,\n"
                                   "3,A01,P01,2,2024-03-03,14:mm:ss,0.0,0.0.0.0,\n");
    EXPECT_EQ(dayFile(4), titles + "2,A01,P01,2,2024-03-04,14:mm:ss,10.0,0.0.0.0,\n");

    // With folder and file gone, the next cycle must create both and write the titles again, while
    // the count goes on to 4.
    QDir(folder).removeRecursively();
    nextRun.slotUpdate(1);
    EXPECT_EQ(dayFile(3), titles + "4,A01,P01,2,2024-03-03,14:mm:ss,0.1,0.0.0.0,\n");
}

TEST_F(CycleRecords, ANewDayLeavesThirtyOlderFiles)
{
    // These run from 2024-01-01 to 2024-02-04. Keeping 30 of the 35 drops January 1 to 5, and the
    // new day's file makes 31.
    for (int day = 0; day < 35; ++day)
        writeFile(folder + QDate(2024, 1, 1).addDays(day).toString(Qt::ISODate) + ".txt", "");
    goToDay(3);
    Pelto_Record_Manager().slotUpdate(1);

    const QStringList left = QDir(folder).entryList(QDir::Files);
    EXPECT_EQ(left.size(), 31);
    EXPECT_EQ(left.first(), "2024-01-06.txt");
}

TEST_F(CycleRecords, CommasLineBreaksAndEmptySettingsLeaveTheColumnsInPlace)
{
    // The comma and both line break characters each become a space, which keeps the columns apart.
    // The number 4 is not a string, so holenum stays empty.
    writeFile("ved_adi/pelto_record.json", R"({"machineID": "A,1", "productID": "杯\r\n盖", "holenum": 4})");
    goToDay(3);
    Pelto_Record_Manager records;
    records.slotUpdate(55);

    QStringList shown = cells(Pelto_Record_Dia(), 1, 8);
    shown[5].truncate(2);
    EXPECT_EQ(shown.join('|'), "1|A 1|杯  盖||2024-03-03|14|5.5|0.0.0.0");
}

TEST_F(CycleRecords, TheViewerLeafsThroughTheDays)
{
    Pelto_Record_Manager records;
    // Records 1 and 2 fall on the first day, 3 to 27 on the second, 28 to 30 on the third.
    for (const auto& [day, cycles] : {std::pair(1, 2), {2, 25}, {3, 3}}) {
        goToDay(day);
        for (int cycle = 0; cycle < cycles; ++cycle)
            records.slotUpdate(1);
    }

    Pelto_Record_Dia dialog;
    finger::showWindow(&dialog);
    const auto numbers = [&] { return cells(dialog, 10, 1).join(' ').trimmed(); };
    EXPECT_EQ(numbers(), "30 29 28");

    const char older[] = "上10条";
    const char newer[] = "下10条";
    // A page never mixes days. The 25 records of the second day appear as 9, 10 and 6 going back,
    // and a tap beyond the oldest or newest page changes nothing.
    const std::pair<const char*, const char*> pages[] = {
        {newer, "30 29 28"},
        {older, "27 26 25 24 23 22 21 20 19"},
        {older, "18 17 16 15 14 13 12 11 10 9"},
        {older, "8 7 6 5 4 3"},
        {older, "2 1"},
        {older, "2 1"},
        {newer, "11 10 9 8 7 6 5 4 3"},
        {newer, "21 20 19 18 17 16 15 14 13 12"},
        {newer, "27 26 25 24 23 22 21 20 19"},
        {newer, "30 29 28"},
    };
    for (const auto& [button, page] : pages) {
        finger::tapButton(&dialog, button);
        // Each page depends on the one before it, so the first mismatch ends the test.
        ASSERT_EQ(numbers(), page);
    }
}

} // namespace
