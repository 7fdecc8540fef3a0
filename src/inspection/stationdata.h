// All that a camera station and its engine share: regions, frames, templates, ignore masks and results.
// It belongs to the GUI thread, which may lend it to one worker while it waits.
#pragma once

#include "core/capacity.h"
#include "inspection/alignedframe.h"
#include "inspection/cammersingleton.h"

#include <opencv2/core/mat.hpp>

#include <array>
#include <vector>

constexpr int maxBlobs = 99;

struct RegionResult {
    bool ok = true;
    int value = 0;               // An area, a score, a number of blobs, or hundredths of a degree.
    std::vector<cv::Rect> blobs; // In image coordinates; at most maxBlobs.
};

struct StationData {
    // Takes the kind of frame from gisColor and the number of template slots from gTempNum. The frames start black,
    // and the stores, templates and ignore masks empty.
    StationData(int cameraSlot, cv::Size size);

    int templateCount(int detection) const;
    // The station and all its regions count as OK again.
    void resetVerdicts();
    // For a frame that proves nothing: the station and every region that the detection judges count as NG.
    void rejectFrame(int detection);

    const int slot;
    const cv::Size imageSize;
    const int frameType; // CV_8UC1 or CV_8UC4

    CammerSingleton liveStore; // What is inspected.
    CammerSingleton editStore; // What the editor changes.

    // Frames and templates are replaced by assignment; see pixels/frames.h.
    cv::Mat working;      // The newest frame.
    cv::Mat corrected;    // The last inspected one, after angle correction,
    AlignedFrame aligned; // and after position correction.

    PerDetection<std::vector<cv::Mat>> templates; // A slot that is not in use is an empty Mat.
    cv::Mat madeUpTemplate;                       // Stands in slot 0 of every detection that has no template there.
    int shownTemplate = 0;
    PerDetection<cv::Mat> ignoreMasks; // CV_8UC1, non-zero where a point is ignored; an empty Mat for none.

    bool ok = true; // The verdict of the last inspection.
    PerDetection<std::array<RegionResult, maxRegions>> results;
    cv::Mat ngImage;            // CV_8UC1, non-zero at the last run's defects. Only the engine writes it, in place.
    bool hasTestResult = false; // ngImage shows a slider's preview.
};
