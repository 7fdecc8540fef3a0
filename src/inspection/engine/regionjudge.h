// Measures the regions of one camera, decides on each, and gathers what is to be told of it afterwards.
#pragma once

#include "addonlink/param_roi.h"
#include "inspection/engine/blobs.h"
#include "inspection/engine/regioncutter.h"
#include "inspection/engine/regionmodels.h"
#include "inspection/temperatures.h"

#include <optional>
#include <vector>

// Why a region could not be judged. The numbers appear in the operation log.
enum class RegionFault {
    NoShape = -1,
    NotTrained = -2,
    OutsideImage = -3,
    NoDefectModel = -4,
    UnknownFunction = -5,
    Failed = -6,    // An impossible filter size, or an error while measuring.
    BroughtIn = -7, // The position correction brought too much of it in from beyond the frame.
    TooSmallForSimilarity = -8,
};

// Each list is in region order.
struct Findings {
    int detection = 0;
    std::vector<RegionFault> faults;
    std::vector<param_roi> reports;
    std::vector<TemperatureSample> temperatures;
};

class RegionJudge {
public:
    RegionJudge(StationData& station, ZoneThermometer* thermometer);

    // Judges the live store's regions on the aligned frame.
    Findings judge(int detection, const RegionModels& models);
    // Measures one of the edit store's on the shown template. May throw.
    void preview(int detection, int position, const RegionModels& models);

private:
    struct Subject {
        int detection;
        int position;
        const Region& region;
        const RegionModels& models;
        RegionResult& result;
    };

    std::optional<RegionFault> obstacleTo(const Subject& subject) const;
    std::optional<RegionFault> tryToJudge(const Subject& subject, Findings& findings);
    void decide(const Subject& subject, std::optional<int> value, Findings& findings);

    std::optional<int> measure(const Subject& subject, Findings& findings);
    std::optional<int> readTemperature(const Subject& subject, Findings& findings);
    int scoreSimilarity(const Subject& subject);
    Blobs findBlobs(const Subject& subject);
    void clearNgImage();

    StationData& m_station;
    ZoneThermometer* m_thermometer;
    RegionCutter m_cutter;
    vision::FrameLight m_frameLight;
    Scratch m_suspects;
    std::vector<cv::Rect> m_marked; // All else of the NG image is known to be clear.
};
