// What a region's parameters mean under its function and the settings in force.
#pragma once

#include "inspection/region.h"

#include <optional>

// The greys above `low`, up to and including `high`.
struct GreyBand {
    int low;
    int high;
};

// The limits that are reported with a region's value.
struct ReportedLimits {
    int low;
    int high;
};

bool isKnown(RegionFunction function);
// Ignore, position and angle regions serve the others and are not judged themselves.
bool onlyGuides(RegionFunction function);

// Nothing unless the function selects its pixels by their grey.
std::optional<GreyBand> greyBandOf(const Region& region);
int filterSizeOf(const Region& region);
// The alarm area that all defect regions share; nothing while each goes by its own.
std::optional<int> commonAlarmArea();

bool isAcceptable(const Region& region, int value);
ReportedLimits reportedLimitsOf(const Region& region);
