/*
 * Sets up the shared data of a station and changes its verdicts as a whole, for the station and
 * its regions together.
 */
#include "inspection/stationdata.h"

#include "core/globals.h"
#include "inspection/engine/regionrules.h"

#include <algorithm>

// Members are built in the order of their declaration: frameType has to precede working, and
// working has to precede corrected, which at first shares its pixels.
StationData::StationData(int cameraSlot, cv::Size size)
    : slot(cameraSlot),
      imageSize(size),
      frameType(gisColor ? CV_8UC4 : CV_8UC1),
      liveStore(cameraSlot),
      editStore(cameraSlot),
      working(cv::Mat::zeros(size, frameType)),
      corrected(working),
      ngImage(cv::Mat::zeros(size, CV_8UC1))
{
    aligned.set(working);
    // There is at least one slot, even if gTempNum is 0.
    templates.fill(std::vector<cv::Mat>(std::max(1, gTempNum)));
}

int StationData::templateCount(int detection) const
{
    const auto inUse = [](const cv::Mat& image) { return !image.empty(); };
    return static_cast<int>(std::count_if(templates[detection].begin(), templates[detection].end(), inUse));
}

void StationData::resetVerdicts()
{
    ok = true;
    for (auto& detection : results) {
        for (RegionResult& result : detection)
            result.ok = true;
    }
}

void StationData::rejectFrame(int detection)
{
    ok = false;
    // A region for which onlyGuides() holds is set to OK, as it judges nothing.
    for (int position = 0; position < liveStore.regionCount(detection); ++position)
        results[detection][position].ok = onlyGuides(liveStore.regions[detection][position].function);
}
