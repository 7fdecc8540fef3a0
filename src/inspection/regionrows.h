// The texts in which the region store keeps a detection and a region: decimal integers, separated by blanks.
// A number that is missing from a text reads as 0.
#pragma once

#include "inspection/cammersingleton.h"

#include <QString>

struct DetectionRow {
    static DetectionRow parse(QString text);
    QString toText() const;

    int regionCount = 0;
    std::array<int, cavityCount> cavityFlags{};
};

struct RegionRow {
    // The region still wants a rebuild(). An unusable polygon gives the default row.
    static RegionRow parse(QString text);
    QString toText() const;

    Region region;
    int cavityOutput = 0;
    bool damaged = false; // The text did not hold a whole region.
};
