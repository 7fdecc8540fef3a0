#include "records/temperature/temperaturerecorder.h"

#include "core/serieskey.h"
#include "records/temperature/chart.h"
#include "records/temperature/temperaturechartdata.h"
#include "records/temperature/temperaturechartwidget.h"

namespace {

void chartAndStore(TemperatureChartData& store, int camera, int detection,
                   const std::vector<TemperatureSample>& samples)
{
    const TemperatureChartWidget* window = TemperatureChartWidget::instance;
    Chart* chart = window ? window->charts().value(camera) : nullptr;

    QVector<int> zones;
    QVector<long> times;
    QVector<double> temperatures;
    for (const TemperatureSample& sample : samples) {
        const QString key = funcNumberToQString(detection, sample.region);
        const QPointF point(double(sample.time), sample.degrees);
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

void TemperatureRecorder::record(int camera, int detection, const std::vector<TemperatureSample>& samples)
{
    if (TemperatureChartData* store = TemperatureChartData::instance)
        QMetaObject::invokeMethod(
            store, [=] { chartAndStore(*store, camera, detection, samples); }, Qt::QueuedConnection);
}
