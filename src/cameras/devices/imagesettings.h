// The image settings of one camera, on the scales of the settings screen.
#pragma once

#include "platform/sdk/sdk.h"

struct ImageSettings {
    int exposure = 0; // Milliseconds on most cameras.
    int gain = 0;
    int sharpness = 0;
    int contrast = 0;
    int gamma = 0;
    bool autoExposure = false;
    bool autoShading = false;
};

constexpr double microsecondsPerExposureStep = 1000;

// A setting's scale from 0 to its top, laid over the range that a camera offers.
struct SettingScale {
    int top;

    template <typename T>
    double toCamera(int value, platform::sdk::Range<T> range) const
    {
        return range.minimum + static_cast<double>(value) * range.span() / top;
    }

    // A range without width tells nothing, and gives the fallback.
    template <typename T>
    int fromCamera(double value, platform::sdk::Range<T> range, int fallback) const
    {
        return range.span() > 0 ? static_cast<int>((value - range.minimum) * top / range.span()) : fallback;
    }

    // The part of a range that steps of a whole number reach.
    platform::sdk::Range<int> inWholeSteps(platform::sdk::Range<int> range) const
    {
        return {range.minimum, range.minimum + range.span() / top * top};
    }
};

constexpr SettingScale exposureScale{100};
constexpr SettingScale gainScale{64};
constexpr SettingScale sharpnessScale{100};
constexpr SettingScale contrastScale{200};
constexpr SettingScale gammaScale{250};
