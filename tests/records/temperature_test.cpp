/*
 * Follows temperature samples from the recorder into the day's database and the chart, and on into
 * the archive when the day ends. The fixture owns a recorder, a store and a window; measure feeds
 * the recorder and delivers the posted events, so the store and the chart are up to date when it
 * returns. endDay moves the clock and closes the day, after which the list of days offers it for
 * viewing. One test begins earlier, at a thermal camera and its inspection. Others damage the
 * file, block the archive folder or turn the clock back and check which samples remain.
 */
#include "cameras/discovery/discovery.h"
#include "cameras/station/camerastation.h"
#include "core/globals.h"
#include "core/serieskey.h"
#include "platform/clock.h"
#include "records/daylist.h"
#include "records/temperature/chart.h"
#include "records/temperature/chartview.h"
#include "records/temperature/temperaturechartdata.h"
#include "records/temperature/temperaturechartwidget.h"
#include "records/temperature/temperaturerecorder.h"
#include "recordshelpers.h"
#include "rig/foldercamera.h"
#include "support/touchfixture.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDateTimeAxis>
#include <QDir>
#include <QGraphicsSimpleTextItem>
#include <QLineSeries>
#include <QValueAxis>

using namespace QtCharts;

namespace {

constexpr char dayFile[] = "TemperatureData.db";

using Degrees = QList<double>;

// Keeps the degrees and drops the times, which are the x of the points. A template, so that it
// takes the point lists of both the store and the chart series.
template <typename Points>
Degrees degreesOf(const Points& points)
{
    Degrees degrees;
    for (const QPointF& point : points)
        degrees << point.y();
    return degrees;
}

class Temperatures : public TouchFixture {
public:
    // The order in which findChildren yields the window's combo boxes, since choose takes these
    // values as indexes.
    enum Combo { CameraCombo, DetectionCombo, ZoneCombo, SpanCombo };

    Temperatures()
    {
        numCamera = 3;
        gDNum = 2;
        setClockTo("2024-05-01 10:00:00");
        restart();
    }

    void restart()
    {
        // The window shows what the store holds, so it goes before the old store and comes back
        // after the new one.
        window.reset();
        store.emplace();
        window.emplace();
        finger::showWindow(&*window);
    }

    void measure(int camera, int detection, const QMap<int, double>& zones, const QDateTime& time = platform::now())
    {
        // The samples of a set lie one millisecond apart, in the order of their zones, and yet
        // have to end up in one row.
        std::vector<TemperatureSample> samples;
        for (const int zone : zones.keys())
            samples.push_back({zone, time.toMSecsSinceEpoch() + qint64(samples.size()), zones[zone]});
        recorder.record(camera, detection, samples);
        // The recorder passes samples on through posted events. Sending them here lets a test look
        // at the result directly after measure.
        QCoreApplication::sendPostedEvents();
    }

    void endDay(const QString& day, const QString& time)
    {
        // The clock moves first, so that the store finds the new date when it closes the old day.
        setClockTo(time);
        store->moveDataBase(day);
    }

    Degrees series(int camera, int detection, int zone) const
    {
        return degreesOf(store->getData(camera, funcNumberToQString(detection, zone)));
    }

    // Also one that the recorder has made.
    static TemperatureChartWidget& shownWindow() { return *TemperatureChartWidget::instance; }
    void choose(Combo combo, int index) { finger::choose(shownWindow().findChildren<QComboBox*>().at(combo), index); }
    DayList& days() const { return *shownWindow().findChild<DayList*>(); }

    ChartView& view() const
    {
        // The result of the search is used without a check, so the window must be shown, with a
        // chart view visible in it.
        const auto views = shownWindow().findChildren<ChartView*>();
        return **std::find_if(views.begin(), views.end(), [](ChartView* view) { return view->isVisible(); });
    }

    Degrees charted() const { return degreesOf(static_cast<QLineSeries*>(view().chart()->series().at(0))->points()); }
    QDateTimeAxis& timeAxis() const { return *static_cast<QDateTimeAxis*>(view().chart()->axes(Qt::Horizontal).at(0)); }
    qint64 secondsShown() const { return timeAxis().min().secsTo(timeAxis().max()); }

    TemperatureRecorder recorder;
    std::optional<TemperatureChartData> store;
    std::optional<TemperatureChartWidget> window;
};

TEST_F(Temperatures, TravelFromAThermalCameraToTheChartAndComeBackFromTheArchive)
{
    rig::FolderCamera camera("THERMAL001", cv::Mat(480, 640, CV_8UC1, cv::Scalar(90)), rig::Family::Network);
    CheckCameraID();
    ASSERT_EQ(cameraList.size(), 1);
    const auto station = CameraStation::open(0, cameraList[0], state.cycle, {&operationLog, nullptr, &recorder});
    ASSERT_TRUE(station);

    Region zone(ClustomRect(QRect(100, 100, 80, 60)), station->imageSize());
    zone.function = RegionFunction::Temperature;
    // The compensation is added to the reading: 61 and 64 degrees at the camera become 63 and 66
    // in the chart.
    zone.p1 = withSecondByte(/*emissivity*/ 95, /*compensation*/ 2);
    // The zone has to be in place before SetTempRoi and train are called.
    station->data().liveStore.regions[mouldDetection] = {zone};
    station->SetTempRoi();
    station->engine().train(mouldDetection);
    ASSERT_TRUE(waitUntil([&] { return station->takeOverFrame(); }));

    choose(DetectionCombo, mouldDetection);
    for (const int degrees : {61, 64}) {
        camera.setTemperature(degrees);
        station->engine().inspect(mouldDetection);
        station->engine().publish();
    }
    // The samples arrive through the event loop, some time after publish, so the test has to wait
    // for them.
    EXPECT_TRUE(waitUntil([&] { return charted() == Degrees({63, 66}); }));
    // Columns count detections and zones from zero, tables count cameras from one: D1T0 of camera1
    // is detection 1, zone 0, camera index 0.
    EXPECT_EQ(sql(dayFile, "SELECT D1T0 FROM camera1"), QStringList({"63", "66"}));

    endDay("2024-05-01", "2024-05-02 00:00:30");
    // The running day is new and empty. The two samples have moved to the day in row 1.
    EXPECT_EQ(charted(), Degrees{});
    tapRow(days(), 1);
    EXPECT_EQ(charted(), Degrees({63, 66}));
}

TEST_F(Temperatures, TheFirstSampleMakesTheStoreAndTheWindowThatAreMissing)
{
    window.reset();
    store.reset();
    measure(0, 1, {{0, 36}});
    // The fixture's own store and window are gone, so these were made on the way of the sample.
    // That is why shownWindow goes through instance and not through the window member.
    ASSERT_TRUE(TemperatureChartData::instance && TemperatureChartWidget::instance);
    EXPECT_EQ(sql(dayFile, "SELECT D1T0 FROM camera1"), QStringList("36"));

    finger::showWindow(&shownWindow());
    choose(DetectionCombo, 1);
    measure(0, 1, {{0, 37}});
    EXPECT_EQ(charted(), Degrees({36, 37}));
}

TEST_F(Temperatures, ASampleSetIsOneRowAndComesBackAfterARestart)
{
    // Zone 10 is one past the last and its value is dropped. The 0 of zone 9 is a temperature like
    // any other and must not be taken for a missing value.
    measure(1, 1, {{0, 20.5}, {9, 0}, {10, 99}}, QDateTime::fromMSecsSinceEpoch(1714557600123));
    measure(1, 7, {{9, -3}});
    // Its one zone is out of range, so there is nothing to store, and the count of rows below
    // stays at two.
    measure(1, 0, {{12, 99}});

    // An empty field is a column without a value: detection 0 had no part in this set, and zone 1
    // was not measured.
    EXPECT_EQ(sql(dayFile, "SELECT insertTime, D0Time, D1Time, D1T0, D1T1, D1T9 FROM camera2").value(0),
              "1714557600123||1714557600123|20.5||0");
    EXPECT_EQ(sql(dayFile, "SELECT count(*) FROM camera2"), QStringList("2"));

    restart();
    EXPECT_EQ(store->getData(1, "D1_T0"), QList<QPointF>({{1714557600123.0, 20.5}}));
    EXPECT_EQ(series(1, 1, 9), Degrees{0});
    EXPECT_EQ(series(1, 7, 9), Degrees{-3});
    // The plus joins the lists, so one stray sample in any of the three would show.
    EXPECT_EQ(series(1, 1, 1) + series(1, 0, 0) + series(0, 1, 0), Degrees{});
}

TEST_F(Temperatures, AMissingTableCostsOnlyItsCameraAndADamagedFileIsMadeAnew)
{
    // Tables count from one: cameras 0 and 2 lose theirs, and camera 1 keeps its own.
    for (const char* table : {"camera1", "camera3"})
        sql(dayFile, QString("DROP TABLE ") + table);
    measure(0, 0, {{0, 10}});
    measure(2, 0, {{0, 30}});
    measure(1, 0, {{0, 40}});
    restart();
    EXPECT_EQ(series(0, 0, 0) + series(2, 0, 0), Degrees{});
    EXPECT_EQ(series(1, 0, 0), Degrees{40});
    // A missing table alone does not make the file count as damaged, or the samples of camera 1
    // would have gone with it.
    EXPECT_EQ(QDir().entryList({"TemperatureData.db.damaged-*"}), QStringList());

    // The last page belongs to the last camera's table.
    QByteArray damaged = fileContent(dayFile);
    // 4096 bytes are one page at the default size of SQLite. The header stays whole, so the file
    // still looks like a database, and the damage shows only when the last pages are read.
    damaged.replace(damaged.size() - 4096, 4096, QByteArray(4096, 'x'));
    for (const QByteArray& content : {damaged, QByteArray()}) {
        writeFile(dayFile, content);
        restart();
        // Camera 7 lies beyond the three in use, yet the new file has a table for it.
        measure(7, 0, {{0, 50}});
        EXPECT_EQ(sql(dayFile, "SELECT D0T0 FROM camera8"), QStringList("50"));
    }
    EXPECT_EQ(QDir().entryList({"TemperatureData.db.damaged-*"}).size(), 2);
    EXPECT_EQ(fileContent(QDir().entryList({"TemperatureData.db.damaged-*"}).value(0)), damaged);
}

TEST_F(Temperatures, ARollOverBeginsAnEmptyDayAndLosesNoSample)
{
    blockFolder("TemperatureData");
    measure(0, 0, {{0, 1}});
    // The move into the blocked folder fails, but the day is listed all the same and the new one
    // begins empty.
    endDay("2024-05-01", "2024-05-02 00:00:30");
    EXPECT_EQ(rowsOf(days()), QStringList({"2024-05-02", "2024-05-01"}));
    EXPECT_EQ(charted(), Degrees{});

    QFile::remove("TemperatureData");
    measure(0, 0, {{0, 2}});
    // The clock goes back to 1 May, which is then both the running day and a finished one, so it
    // is listed twice.
    endDay("2024-05-02", "2024-05-01 23:00:00");
    measure(0, 0, {{0, 3}});
    EXPECT_EQ(rowsOf(days()), QStringList({"2024-05-01", "2024-05-02", "2024-05-01"}));
    tapRow(days(), 2);
    // Row 2 is the finished 1 May. The sample of 3 degrees belongs to the running day and must not
    // appear here.
    EXPECT_EQ(charted(), Degrees{1});

    // 1 May ends for the second time. Its samples join those already kept, so one row holds both 1
    // and 3.
    endDay("2024-05-01", "2024-05-03 00:00:30");
    tapRow(days(), 1);
    EXPECT_EQ(charted(), Degrees{2});
    tapRow(days(), 2);
    EXPECT_EQ(charted(), Degrees({1, 3}));
}

TEST_F(Temperatures, TheChartTakesOnlyTheChosenZoneAndFollowsTheClock)
{
    measure(0, 0, {{0, 10}, {4, 14}});
    measure(1, 1, {{4, 24}});
    EXPECT_EQ(charted(), Degrees{10});
    choose(ZoneCombo, 4);
    EXPECT_EQ(charted(), Degrees{14});
    // The zone stays chosen when the camera changes. Camera 1 has nothing for detection 0, so the
    // chart is empty until its detection 1 is chosen.
    choose(CameraCombo, 1);
    EXPECT_EQ(charted(), Degrees{});
    choose(DetectionCombo, 1);
    EXPECT_EQ(charted(), Degrees{24});

    finger::tapButton(&*window, "退出");
    EXPECT_FALSE(window->isVisible());
    // Taken while the window is hidden, and due on the chart when it is shown again.
    measure(1, 1, {{4, 25}});
    window->show();
    EXPECT_EQ(charted(), Degrees({24, 25}));

    setClockTo("2024-05-01 15:00:00");
    EXPECT_TRUE(waitUntil([&] { return timeAxis().max() > localTime("2024-05-01 15:00:00"); }));
    // Half an hour is shown with ten seconds of room: 1800 + 10.
    EXPECT_EQ(secondsShown(), 1810);
}

TEST_F(Temperatures, AnArchivedDayKeepsItsOwnSpanAndSamples)
{
    measure(0, 0, {{0, 1}}, localTime("2024-05-01 09:00:00"));
    measure(0, 0, {{0, 2}}, localTime("2024-05-01 09:20:00"));
    endDay("2024-05-01", "2024-05-02 10:00:00");
    tapRow(days(), 1);
    // Neither the chosen span nor the new sample may touch the archived day, whose axis runs from
    // its first sample to its last: 09:00 to 09:20 is 1200 seconds.
    choose(SpanCombo, 4);
    measure(0, 0, {{0, 3}});

    EXPECT_EQ(charted(), Degrees({1, 2}));
    EXPECT_EQ(timeAxis().min(), localTime("2024-05-01 09:00:00"));
    EXPECT_EQ(secondsShown(), 1200);

    // Showing the window again brings back the running day, now with the span of eight hours that
    // was chosen meanwhile.
    window->hide();
    window->show();
    EXPECT_EQ(charted(), Degrees{3});
    EXPECT_EQ(secondsShown(), 8 * 3600 + 10);
}

TEST_F(Temperatures, TheWindowFitsASmallScreenAndEachCameraHasItsRange)
{
    useScreen(smallScreen);
    // Each camera has a word of its own, counted up from TemperatureRange.
    para.set(Word::TemperatureRange + 0, 2);
    para.set(Word::TemperatureRange + 1, 1);
    restart();
    expectControlsOnScreen(*window);

    const auto range = [&](int camera) {
        const auto* axis = static_cast<QValueAxis*>(window->charts()[camera]->axes(Qt::Vertical).at(0));
        return Degrees{axis->min(), axis->max()};
    };
    EXPECT_EQ(range(0), Degrees({-20, 580}));
    EXPECT_EQ(range(1), Degrees({-50, 180}));
}

TEST_F(Temperatures, TheReadOutTellsThePointersPlaceAndStaysInside)
{
    para.set(Word::TemperatureRange, 0);
    restart();
    const QRectF plot = view().chart()->plotArea();
    // One pixel inside the right edge, where the text would run out of the view, and at half
    // height, so the reading must be the middle of the range.
    const QPoint pointer(int(plot.right()) - 1, int(plot.center().y()));
    finger::drag(view().viewport(), pointer - QPoint(100, 0), pointer);

    const QGraphicsSimpleTextItem* readOut = nullptr;
    // Keeps the first text item found. The cast gives null for items of other types.
    for (QGraphicsItem* item : view().chart()->childItems())
        readOut = readOut ? readOut : qgraphicsitem_cast<QGraphicsSimpleTextItem*>(item);
    ASSERT_TRUE(readOut);
    EXPECT_TRUE(readOut->text().startsWith("时间：10:0")) << qPrintable(readOut->text());
    EXPECT_NEAR(readOut->text().section("温度：", 1).toDouble(), 280, 1);
    // Beside the pointer the text would run past the edge, so it is held 50 pixels inside.
    EXPECT_NEAR(readOut->sceneBoundingRect().right(), view().width() - 50, 1);
    EXPECT_EQ(readOut->y(), pointer.y() - 40);
}

} // namespace
