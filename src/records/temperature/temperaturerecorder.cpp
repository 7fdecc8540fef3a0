/*
 * Passes an inspection's samples to the event loop, where chartAndStore() adds them one by one to
 * the store's memory and the chart, then writes them to the file as one set. store() and window()
 * work through the static instances, so an object made elsewhere is used but not owned here.
 */
#include "records/temperature/temperaturerecorder.h"

#include "core/serieskey.h"
#include "records/temperature/chart.h"
#include "records/temperature/temperaturechartdata.h"
#include "records/temperature/temperaturechartwidget.h"

namespace {

void chartAndStore(TemperatureChartData& store, const TemperatureChartWidget& window, int camera, int detection,
                   const std::vector<TemperatureSample>& samples)
{
    // A camera without a chart gives null, and its samples are still stored.
    Chart* chart = window.charts().value(camera);

    QVector<int> zones;
    QVector<long> times;
    QVector<double> temperatures;
    for (const TemperatureSample& sample : samples) {
        const QString key = funcNumberToQString(detection, sample.region);
        const QPointF point(double(sample.time), sample.degrees);
        // The chart draws from its own copy of the points, so a new one must be given to both.
        store.insertData(camera, key, point);
        if (chart)
            chart->insertSeriesData(key, point);

        zones << sample.region;
        times << sample.time;
        temperatures << sample.degrees;
    }
    store.insertDataBase(camera, detection, zones, times, temperatures);
}

} // namespace

TemperatureRecorder::TemperatureRecorder() = default;

TemperatureRecorder::~TemperatureRecorder() = default;

TemperatureChartData& TemperatureRecorder::store()
{
    if (!TemperatureChartData::instance)
        m_store = std::make_unique<TemperatureChartData>();
    return *TemperatureChartData::instance;
}

TemperatureChartWidget& TemperatureRecorder::window()
{
    // The window's constructor connects to the store, so the store has to come first.
    store();
    if (!TemperatureChartWidget::instance)
        m_window = std::make_unique<TemperatureChartWidget>();
    return *TemperatureChartWidget::instance;
}

void TemperatureRecorder::record(int camera, int detection, const std::vector<TemperatureSample>& samples)
{
    // The lambda holds a copy of the samples, since the caller's vector may be gone when it runs.
    // Qt drops the call if the store is destroyed before then.
    QMetaObject::invokeMethod(
        &store(), [this, camera, detection, samples] { chartAndStore(store(), window(), camera, detection, samples); },
        Qt::QueuedConnection);
}
