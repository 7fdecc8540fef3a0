// What one detection has learnt from its templates: where it looks, and what its regions look like when all is well.
#pragma once

#include "inspection/stationdata.h"
#include "vision/graymatch.h"
#include "vision/light.h"
#include "vision/surf.h"

#include <array>

class RegionModels {
public:
    // If it throws, the detection is left untrained.
    void train(const StationData& station, int detection);
    bool isTrained() const { return m_trained; }

    // Both are invalid unless the region at that position was trained for that function.
    const GrayMatch& defectModel(int position) const { return m_defectModels[position]; }
    const SURF& similarityModel(int position) const { return m_similarityModels[position]; }

    // Clears what lies outside the region's shape or is ignored. `pixels` covers the region's area.
    void keepInspected(const Region& region, cv::Mat& pixels) const;

    // The templates' light over the whole frame, which bounds what a region may take for light.
    const vision::LightProbe& frameProbe() const { return m_frameProbe; }

    // The L2 norm of the last template in use.
    double templateNorm() const { return m_templateNorm; }

private:
    void trainFrameProbe(const std::vector<cv::Mat>& templates);
    void trainRegion(const Region& region, int position, const std::vector<cv::Mat>& templates);

    bool m_trained = false;
    cv::Mat m_stepMask; // 255 where the detection inspects; empty if it does so everywhere.
    std::array<GrayMatch, maxRegions> m_defectModels;
    std::array<SURF, maxRegions> m_similarityModels;
    vision::LightProbe m_frameProbe;
    double m_templateNorm = 0;
};
