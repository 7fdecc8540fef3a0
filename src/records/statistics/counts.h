// The OK and NG counts of one production day, by hour, detection and camera, and the sums that follow from them.
#pragma once

#include "core/capacity.h"

#include <QList>

#include <array>

enum class ShiftType { Morning = 0, Night = 1, WholeDay = 2 };

// The production day, and with it the morning shift, begins at this hour.
constexpr int firstHourOfDay = 8;
constexpr int hoursPerDay = 24;

// In place of a camera or a detection, these stand for the sum over all of them.
constexpr int allCameras = maxCameras;
constexpr int allDetections = maxDetections;

// The index of the sum, followed by those of so many cameras or detections.
QList<int> sumThenEach(int count);

// The hours of a shift in the order in which they pass; those of the whole day run from 0 to 23.
QList<int> hoursOf(ShiftType shift);

// The totals of a span of hours.
struct sCount {
    int ng = 0;
    int ok = 0;

    int total() const { return ok + ng; }
    QString ngRateText() const;
};

// The counts of one camera and one detection, or a sum of such counts.
struct CountDetect {
    using Hourly = std::array<int, hoursPerDay>;

    Hourly ok{};
    Hourly ng{};

    sCount totals(ShiftType shift) const;
    QList<int> hourly(ShiftType shift, bool wantOk) const;

    CountDetect& operator+=(const CountDetect& other);
    bool operator==(const CountDetect& other) const { return ok == other.ok && ng == other.ng; }
};

// One camera: its detections, and in its own fields their sum.
struct CountCamera : CountDetect {
    PerDetection<CountDetect> detections{};
};

// All cameras, and in its own fields their sums.
struct CountAllCamera : CountCamera {
    PerCamera<CountCamera> cameras{};

    const CountDetect& at(int camera, int detection) const;

    // The counts of the first so many cameras and detections alone, with every sum worked out.
    CountAllCamera clcCount(int cameraCount, int detectionCount) const;
};
