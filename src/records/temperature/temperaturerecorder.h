// Takes the inspection's temperatures to the store and to the trend window. The store and the window are each made on
// first use, by whichever caller needs it first, and this keeps those that it made.
#pragma once

#include "inspection/temperatures.h"

#include <memory>

class TemperatureChartData;
class TemperatureChartWidget;

class TemperatureRecorder : public TemperatureHistory {
public:
    TemperatureRecorder();
    ~TemperatureRecorder() override;

    TemperatureChartData& store();
    // Made hidden and without a parent, once the numbers of cameras and detections are settled.
    TemperatureChartWidget& window();

    // The samples are charted and stored once the event loop has control again, so that neither drawing nor the disk
    // stands between an inspection and its outputs.
    void record(int camera, int detection, const std::vector<TemperatureSample>& samples) override;

private:
    std::unique_ptr<TemperatureChartData> m_store;
    std::unique_ptr<TemperatureChartWidget> m_window; // Ends before the store that it shows.
};
