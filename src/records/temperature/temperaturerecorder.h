// Takes the inspection's temperatures to the store and to the trend window, as far as these exist at the time.
#pragma once

#include "inspection/temperatures.h"

class TemperatureRecorder : public TemperatureHistory {
public:
    // The samples are charted and stored once the event loop has control again, so that neither drawing nor the disk
    // stands between an inspection and its outputs.
    void record(int camera, int detection, const std::vector<TemperatureSample>& samples) override;
};
