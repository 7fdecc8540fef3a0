// The result of one inspected region, and the way by which the inspection hands it to the add-on link.
#pragma once

#include <cstdint>

struct param_roi {
    std::int32_t camera = 0;
    std::int32_t detection = 0;
    std::int32_t region = 0;
    std::int32_t function = 0; // The region's function code.
    std::int32_t value = 0;
    std::int32_t low = 0;
    std::int32_t high = 0;
    std::int32_t ok = 0; // 1 while this region and all earlier ones of the camera's detection are OK.
};

class RegionReporter {
public:
    virtual ~RegionReporter() = default;

    // Keeps the result for the next report of detection details, or drops it while nothing may be sent.
    // GUI thread only.
    virtual void reportRegion(const param_roi& result) = 0;
};
