// A rectangle whose temperature a thermal camera measures.
#pragma once

#include <QRect>

struct TemperatureZone {
    int detection = 0;
    int position = 0;              // Of the region within its detection.
    QRect area;                    // In image pixels.
    int emissivity = 0;            // Hundredths.
    int reflectionTemperature = 0; // Degrees.
};
