/*
 * Works out sums and shift figures from hourly counts. clcCount() copies the single cells into a
 * fresh store and sums them by camera, then by detection, then over everything. at() reads such a
 * store, with allCameras and allDetections leading to the sums. totals() and hourly() both take
 * their hours from hoursOf(), so a figure and its chart cover the same hours.
 */
#include "records/statistics/counts.h"

#include <QString>

#include <algorithm>

namespace {

void updateCountAllDetect(CountCamera& camera)
{
    // Adds to what is already there, so the camera's own fields must be zero beforehand.
    for (const CountDetect& detection : camera.detections)
        camera += detection;
}

void updateCountAllCamera(CountAllCamera& day, int detection)
{
    for (const CountCamera& camera : day.cameras)
        day.detections[detection] += camera.detections[detection];
}

} // namespace

QList<int> sumThenEach(int count)
{
    // One list serves cameras and detections alike, which works only while both sums have the same
    // index.
    static_assert(allCameras == allDetections);
    QList<int> indices{allCameras};
    for (int index = 0; index < count; ++index)
        indices << index;
    return indices;
}

QList<int> hoursOf(ShiftType shift)
{
    constexpr int hoursPerShift = hoursPerDay / 2;
    const auto hoursFrom = [](int first, int count) {
        QList<int> hours;
        // The night wraps past midnight: from hour 20 it yields 20 to 23, then 0 to 7.
        for (int i = 0; i < count; ++i)
            hours << (first + i) % hoursPerDay;
        return hours;
    };

    switch (shift) {
    case ShiftType::Morning: return hoursFrom(firstHourOfDay, hoursPerShift);
    case ShiftType::Night: return hoursFrom(firstHourOfDay + hoursPerShift, hoursPerShift);
    case ShiftType::WholeDay: return hoursFrom(0, hoursPerDay);
    }
    return {};
}

QString sCount::ngRateText() const
{
    // 3 NG among 7 results give 42.86%. Without results the rate is 0%, which avoids dividing by
    // zero.
    const double percent = total() == 0 ? 0 : ng * 100.0 / total();
    return QString::number(percent, 'g', 4) + '%';
}

sCount CountDetect::totals(ShiftType shift) const
{
    sCount sum;
    for (const int hour : hoursOf(shift)) {
        sum.ok += ok[hour];
        sum.ng += ng[hour];
    }
    return sum;
}

QList<int> CountDetect::hourly(ShiftType shift, bool wantOk) const
{
    QList<int> counts;
    for (const int hour : hoursOf(shift))
        counts << (wantOk ? ok : ng)[hour];
    return counts;
}

CountDetect& CountDetect::operator+=(const CountDetect& other)
{
    for (int hour = 0; hour < hoursPerDay; ++hour) {
        ok[hour] += other.ok[hour];
        ng[hour] += other.ng[hour];
    }
    return *this;
}

const CountDetect& CountAllCamera::at(int camera, int detection) const
{
    const CountCamera& counts = camera == allCameras ? *this : cameras.at(camera);
    return detection == allDetections ? counts : counts.detections.at(detection);
}

CountAllCamera CountAllCamera::clcCount(int cameraCount, int detectionCount) const
{
    CountAllCamera day;
    for (int camera = 0; camera < cameraCount; ++camera) {
        std::copy_n(cameras.at(camera).detections.begin(), detectionCount, day.cameras[camera].detections.begin());
        updateCountAllDetect(day.cameras[camera]);
    }
    for (int detection = 0; detection < detectionCount; ++detection)
        updateCountAllCamera(day, detection);
    // Needs the loop before it, which fills the per-detection sums that are added up here.
    updateCountAllDetect(day);
    return day;
}
