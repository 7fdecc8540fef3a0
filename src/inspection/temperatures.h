// Where the engine gets the temperatures of thermal regions, and where it leaves them.
#pragma once

#include <QtGlobal>

#include <optional>
#include <vector>

enum class ZoneReading { Minimum = 0, Maximum = 1, Average = 3 };

// The camera of a station.
class ZoneThermometer {
public:
    virtual ~ZoneThermometer() = default;

    // Hundredths of a degree, or nothing if the reading failed. May be called on a worker while the GUI thread waits.
    virtual std::optional<int> getZone_temperature(int detection, int region, ZoneReading kind) = 0;
    // Only the readings of network and simulated cameras go into the history.
    virtual bool keepsTemperatureHistory() const = 0;
};

struct TemperatureSample {
    int region = 0;
    qint64 time = 0; // Milliseconds since the epoch.
    double degrees = 0;
};

class TemperatureHistory {
public:
    virtual ~TemperatureHistory() = default;

    // The readings of one inspection, at least one, in region order: to be charted and stored. GUI thread only.
    virtual void record(int camera, int detection, const std::vector<TemperatureSample>& samples) = 0;
};
