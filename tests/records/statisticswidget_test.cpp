/*
 * Opens the statistics window over a store with two days of results and checks what the user
 * reads, chooses and exports. The store is filled first and the window is built on it; later
 * results reach the open window without a tap. The tests work through the list of days and the two
 * tab bars, for cameras and detections, and read the visible numbers back as one line. The export
 * tests go on to the USB stick: they parse the workbook and let the stick, the folder or the tools
 * fail. The last test stands apart and measures the bars of a histogram in a picture of it.
 */
#include "records/statistics/statisticswidget.h"

#include "core/globals.h"
#include "platform/host.h"
#include "records/statistics/histogram.h"
#include "records/statistics/resstatisticsparam.h"
#include "recordshelpers.h"
#include "rig/standintools.h"
#include "support/touchfixture.h"

#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QTabBar>
#include <QXmlStreamReader>

namespace {

// Each sheet's rows by the sheet's name; a row is its cells joined by '|'.
QMap<QString, QStringList> sheetsOf(const QByteArray& workbook)
{
    QMap<QString, QStringList> sheets;
    QString sheet;
    QXmlStreamReader xml(workbook);
    // readElementText reads on to the end of its cell, and the loop continues from there. A bar
    // follows each cell, so a row ends in one too.
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        // name() leaves out the namespace prefix, while the attribute is looked up with it.
        if (xml.name() == "Worksheet")
            sheet = xml.attributes().value("ss:Name").toString();
        else if (xml.name() == "Row")
            sheets[sheet] << "";
        else if (xml.name() == "Data")
            sheets[sheet].last() += xml.readElementText() + '|';
    }
    // Malformed XML also ends the loop, and the rows read until then could pass for a whole
    // workbook.
    EXPECT_FALSE(xml.hasError());
    return sheets;
}

// Yesterday had one result; today has had three.
class StatisticsWindow : public TouchFixture {
public:
    StatisticsWindow()
    {
        numCamera = 2;
        gDNum = 2;
        setClockTo("2024-05-01 09:00:00");
        store.emplace();
        store->Add(localTime("2024-05-01 09:00:00"), false, 1, 1);
        setClockTo("2024-05-02 21:00:00");
        // The first result dated 2 May ends 1 May, which puts that day and its one NG into the
        // archive.
        store->Add(localTime("2024-05-02 09:00:00"), true, 0, 0);
        store->Add(localTime("2024-05-02 21:00:00"), true, 1, 1);
        store->Add(localTime("2024-05-02 21:00:00"), false, 1, 0);
        open();
    }

    void open()
    {
        // emplace destroys the window that is open before it builds the next, so a test can call
        // this again after changing the settings.
        window.emplace();
        finger::showWindow(&*window);
    }

    QListWidget& days() const { return *window->findChild<QListWidget*>(); }

    // Tells the tab bars apart by their first title and passes over hidden ones. Gives null if
    // none fits, so tapTab needs a title that is on view.
    QTabBar* tabsWith(const QString& firstTitle) const
    {
        for (QTabBar* tabs : window->findChildren<QTabBar*>()) {
            if (tabs->isVisible() && tabs->tabText(0) == firstTitle)
                return tabs;
        }
        return nullptr;
    }

    void tapTab(const QString& firstTitle, int index)
    {
        QTabBar* tabs = tabsWith(firstTitle);
        finger::tap(tabs, tabs->tabRect(index).center());
    }

    // Morning OK and NG, night OK and NG, the day's total, its NG count and its NG rate.
    QString figures() const
    {
        QStringList numbers;
        // The order is that of findChildren. A further visible label that begins with a digit
        // would join the line and break the comparisons.
        for (const QLabel* label : window->findChildren<QLabel*>()) {
            if (label->isVisible() && label->text().left(1).contains(QRegularExpression("\\d")))
                numbers << label->text();
        }
        return numbers.join(' ');
    }

    QFileInfoList exported() const { return QDir(platform::hostPath("/mnt")).entryInfoList(QDir::Files); }

    // Declared before the window and so destroyed after it, as the window shows what the store
    // holds.
    std::optional<ResStatisticsParam> store;
    std::optional<StatisticsWidget> window;
};

TEST_F(StatisticsWindow, ShowsTheChosenCameraAndDetectionAndFollowsTheCount)
{
    // An OK at 09:00 falls in the morning, an OK and an NG at 21:00 in the night: three results,
    // one NG, 1 / 3 = 33.33%.
    EXPECT_EQ(figures(), "1 0 1 1 3 1 33.33%");
    // Tab 0 is the sum, so tab 2 is camera index 1. Both its results of this day came at night.
    tapTab("所有相机", 2);
    EXPECT_EQ(figures(), "0 0 1 1 2 1 50%");
    tapTab("所有检测", 2);
    EXPECT_EQ(figures(), "0 0 1 0 1 0 0%");

    // No tap follows, so the window has to take up the new result by itself.
    store->Add(localTime("2024-05-02 22:00:00"), false, 1, 1);
    EXPECT_EQ(figures(), "0 0 1 1 2 1 50%");
    // Choosing a camera also puts the detections back to all. With detection 1 still chosen the
    // total would be 2 and not 4.
    tapTab("所有相机", 0);
    EXPECT_EQ(figures(), "1 0 1 2 4 2 50%");

    finger::tapButton(&*window, Text::Return);
    EXPECT_FALSE(window->isVisible());
}

TEST_F(StatisticsWindow, AnArchivedDayStaysOnViewUntilAnotherIsChosenOrTheDayEnds)
{
    tapRow(days(), 1);
    // The result goes to the running day, so the archived figures must not move. Row 0 then shows
    // it as the second OK of the night.
    store->Add(localTime("2024-05-02 21:00:00"), true, 0, 0);
    EXPECT_EQ(figures(), "0 1 0 0 1 1 100%");
    tapRow(days(), 0);
    EXPECT_EQ(figures(), "1 0 2 1 4 1 25%");

    tapRow(days(), 1);
    // The end of the day takes the view away from the archived day. 3 May had no results and is
    // missing from the list, and a total of zero gives a rate of 0%.
    setClockTo("2024-05-04 08:00:00");
    store->checkDate();
    EXPECT_EQ(rowsOf(days()), QStringList({"2024-05-04", "2024-05-02", "2024-05-01"}));
    EXPECT_EQ(figures(), "0 0 0 0 0 0 0%");
}

TEST_F(StatisticsWindow, AnUnreadableDayChangesNothing)
{
    writeFile("ResStatistics/2024-05-01.db", "not a database");
    // Since the file cannot be read, the selection goes back to row 0 and the figures stay those
    // of the running day.
    tapRow(days(), 1);

    EXPECT_EQ(days().currentRow(), 0);
    EXPECT_EQ(figures(), "1 0 1 1 3 1 33.33%");
}

TEST_F(StatisticsWindow, NamesTheDetectionsOfEachFunctionAndFitsBothScreens)
{
    struct Case {
        SystemFunction function;
        int detections;
        QString lastTitle;
        QSize screen;
    };
    const Case cases[] = {{SystemFunction::AutoParts, 2, "Mold", largeScreen},
                          {SystemFunction::Turntable, 4, "Right mold", smallScreen},
                          {SystemFunction::MultiDetection, 8, "8th", largeScreen},
                          {SystemFunction::MultiDetection, 8, "8th", smallScreen}};
    for (const Case& given : cases) {
        // Everything the window depends on is set before open builds it. The largest number of
        // cameras makes the longest row of tabs.
        useScreen(given.screen);
        para.set(Word::FunctionInForce, int(given.function));
        numCamera = maxCameras;
        gDNum = given.detections;
        open();

        // Title 0 is the sum, so the title of the last detection has the number of detections as
        // its index.
        EXPECT_EQ(tabsWith("所有检测")->tabText(given.detections), given.lastTitle);
        expectControlsOnScreen(*window);
    }
}

TEST_F(StatisticsWindow, ExportsTheDayOnView)
{
    tapRow(days(), 1);
    rig::plugUsbStick();
    user.willAnswer({Answer::Yes});
    finger::tapButton(&*window, Text::ExportData);

    EXPECT_EQ(user.messages, QStringList(text(Text::DataExported)));
    EXPECT_TRUE(window->isVisible());
    // The stick is released as the last step, once the file has been written.
    EXPECT_EQ(rig::toolCalls().back(), QStringList({"umount", "/mnt"}));
    ASSERT_EQ(exported().size(), 1);
    // The name carries the time of the export, 2 May at 21:00, and not the day on view.
    EXPECT_TRUE(QDir::match("2024-05-02_21.??.??.xls", exported()[0].fileName()));

    const auto sheets = sheetsOf(fileContent(exported()[0].filePath()));
    EXPECT_EQ(sheets.keys(), QStringList({"1号相机", "2号相机", "所有相机"}));
    // The pairs are the sum and then each of the two detections. The NG of 09:00 was on detection
    // 1, so it stands in the first pair and the last.
    EXPECT_EQ(sheets["2号相机"].mid(0, 4), QStringList({"2024-05-01|所有检测||Prod||Mold||", "Time|OK|NG|OK|NG|OK|NG|",
                                                        "08:00|0|0|0|0|0|0|", "09:00|0|1|0|0|0|1|"}));
    // Two heading rows and the 23 hours from 08:00 to 06:00 come before index 25.
    EXPECT_EQ(sheets["所有相机"].mid(25), QStringList({"07:00|0|0|0|0|0|0|", "Morning Shift|0|1|0|0|0|1|",
                                                       "Night Shift|0|0|0|0|0|0|", "Total|0|1|0|0|0|1|"}));
    EXPECT_EQ(sheets["1号相机"].last(), "Total|0|0|0|0|0|0|");
}

TEST_F(StatisticsWindow, AnExportThatIsDeclinedOrFindsNoStickReportsNothing)
{
    // Without a prepared answer the export does not go ahead, and the window stays open.
    finger::tapButton(&*window, Text::ExportData);
    EXPECT_TRUE(window->isVisible());

    // Yes to the export, Yes to the first retry, No to the second. Giving up on the stick closes
    // the window without a message.
    user.willAnswer({Answer::Yes, Answer::Yes, Answer::No});
    finger::tapButton(&*window, Text::ExportData);
    EXPECT_EQ(user.questions.count(text(Text::AskRetryUsbStick)), 2);
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(user.messages.isEmpty());
    EXPECT_TRUE(exported().isEmpty());
}

TEST_F(StatisticsWindow, AnExportFailsUnlessTheFileReachesTheStick)
{
    rig::plugUsbStick();
    user.willAnswer({Answer::Yes, Answer::Yes});
    // A plain file where the stick is mounted keeps the workbook from being written at all.
    blockFolder(platform::hostPath("/mnt"));
    finger::tapButton(&*window, Text::ExportData);

    QFile::remove(platform::hostPath("/mnt"));
    QDir().mkpath(platform::hostPath("/mnt"));
    // Now the workbook can be written, but neither sync nor umount succeeds, so nothing proves
    // that it has reached the stick.
    rig::scriptTool("sync", {"", 1});
    rig::scriptTool("umount", {"", 1});
    finger::tapButton(&*window, Text::ExportData);

    EXPECT_EQ(user.messages, QStringList({text(Text::ExportFailed), text(Text::ExportFailed)}));
}

TEST(Histogram, ScalesItsBarsToTheLargestValue)
{
    Histogram chart(nullptr, hoursOf(ShiftType::Morning), {1}, {0});
    // White has no saturation, so barHeight does not count the ground.
    chart.setPalette(QPalette(Qt::white, Qt::white));
    chart.resize(1000, 420);
    // These values replace those of the constructor. The largest, 8, fills 360 pixels, so 4 gets 4
    // / 8 * 360 = 180.
    chart.modifyDataAxisY({4, 0}, {8, 0});
    const QImage picture = chart.grab().toImage();

    // Counts the strongly coloured pixels in one column; the comparison adds 0 or 1.
    const auto barHeight = [&](int x) {
        int height = 0;
        for (int y = 0; y < picture.height(); ++y)
            height += picture.pixelColor(x, y).saturation() > 100;
        return height;
    };
    // Columns 57 and 95 cross the OK and NG bars of the first hour. Column 131 lies in the second
    // hour, whose values are zero.
    EXPECT_EQ(barHeight(57), 180);
    EXPECT_EQ(barHeight(95), 360);
    EXPECT_EQ(barHeight(131), 0);
    EXPECT_EQ(picture.pixelColor(57, 300).hue(), QColor(Qt::green).hue());
    EXPECT_EQ(picture.pixelColor(95, 300).hue(), QColor(Qt::red).hue());
}

} // namespace
