// What the records cost the cycle's thread.

#include "core/fonts.h"
#include "core/globals.h"
#include "core/texts.h"
#include "platform/clock.h"
#include "platform/writequeue.h"
#include "records/daylist.h"
#include "records/statistics/resstatisticsparam.h"
#include "records/temperature/chart.h"
#include "records/temperature/chartview.h"
#include "records/temperature/temperaturechartdata.h"
#include "report.h"
#include "support/panelfixture.h"

#include <QApplication>
#include <QFile>
#include <QRandomGenerator>
#include <QSqlQuery>

namespace {

// The disk's speed wanders, so the work and the baseline take turns.
template <typename Work>
void compareWithOneUpdate(const std::string& what, Work&& work, bench::Target target = {})
{
    // QFile::copy does not overwrite, so a later comparison goes on with a baseline.db that is
    // already there. That does no harm, since the update merely sets one value again.
    QFile::copy("ResStatisticsNULL.db", "baseline.db");
    Database baseline("baseline");
    if (!baseline.open("baseline.db", "resstatistics"))
        qFatal("No statistics template");
    QSqlQuery update(baseline.handle());
    // Prepared once, so that the timed part of the baseline is the execution alone, without
    // parsing. The value is bound outside the timing too.
    update.prepare("UPDATE resstatistics SET value1 = ? WHERE name = 'C0_D0'");

    std::vector<double> ours;
    std::vector<double> updates;
    for (int run = 0; run < 301; ++run) {
        update.addBindValue(QString::number(run));
        updates.push_back(bench::milliseconds([&] { update.exec(); }));
        // The run number is passed on so that the work can store something different each time.
        ours.push_back(bench::milliseconds([&] { work(run); }));
    }
    bench::slowDown(what, bench::percentile(ours, 0.5), bench::percentile(updates, 0.5), target);
}

void measureStores(TemperatureChartData& temperatures)
{
    bench::heading("Against one committed SQLite update");
    ResStatisticsParam statistics;
    compareWithOneUpdate(
        "count and save a result, 8 cameras x 8 detections",
        [&](int run) {
            // Every fifth result is a bad one. The indices walk through all 64 pairs before they
            // repeat: run 13 is camera 5, detection 1.
            statistics.Add(platform::now(), run % 5 != 0, run % maxCameras, run / 8 % maxDetections);
            // Waiting inside the timed work charges the queued writing to this figure, and not
            // just the handing over.
            platform::finishWrites();
        },
        bench::atMost(3));
    compareWithOneUpdate("store the temperatures of 10 zones", [&](int run) {
        temperatures.insertDataBase(1, 0, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, QVector<long>(10, run),
                                    QVector<double>(10, 60));
    });
}

void measureChart(TemperatureChartData& temperatures)
{
    constexpr int cycleSeconds = 5;
    const QString key = "D0_T0";
    const QDateTime now = platform::now();
    // Fills the last 24 hours from the oldest point to the newest, 86400 / 5 = 17280 points, so
    // the times passed in ascend.
    for (int age = 24 * 3600; age > 0; age -= cycleSeconds) {
        // The upper bound is excluded, so the values are 55 to 64.
        const int degrees = QRandomGenerator::global()->bounded(55, 65);
        temperatures.insertData(0, key, QPointF(double(now.addSecs(-age).toMSecsSinceEpoch()), degrees));
    }
    QListWidgetItem today(temperatures.currentDay());
    temperatures.UpdateRecord(&today);

    auto* chart = new Chart(0);
    ChartView view(chart, nullptr);
    // grab() below paints the widget at this size without showing it, so the size determines how
    // much is drawn.
    view.resize(1650, 1000);

    bench::heading("While the trend window is open, once a second");
    // The spans hold about 360 and 17280 points. Each timed run covers both rebuilding the series
    // and painting it.
    for (const int minutes : {30, 24 * 60}) {
        chart->setSpan(std::chrono::minutes(minutes));
        const double time = bench::medianMilliseconds(9, [&] {
            chart->changeSeries(key);
            view.grab();
        });
        bench::figure("draw " + std::to_string(minutes) + " minutes of 5 s cycles", time, "ms");
    }
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QApplication application(argc, argv);
    fillTextTable();
    installFonts();
    const RunningCore core;
    // Set to the maximum before the stores are constructed, as the measurements use camera and
    // detection indices up to the last one.
    numCamera = maxCameras;
    gDNum = maxDetections;

    TemperatureChartData temperatures;
    measureStores(temperatures);
    measureChart(temperatures);
}
