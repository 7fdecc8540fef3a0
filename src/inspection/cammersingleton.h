// The region store of one camera: the regions of all its detections, kept in the table cammer<slot> of PARAM.db.
// It is a value, cheap to copy, and two stores are equal if they would be saved alike.
#pragma once

#include "core/capacity.h"
#include "inspection/region.h"

#include <array>
#include <vector>

constexpr int cavityCount = 8;
constexpr int cavityChecked = 2; // A cavity flag is the state of its check box.

class CammerSingleton {
public:
    explicit CammerSingleton(int slot) : m_slot(slot) {}

    int slot() const { return m_slot; }
    int regionCount(int detection) const { return static_cast<int>(regions[detection].size()); }

    // The regions come rebuilt for a camera of that size. False if some were lost or damaged: part of the mould
    // may then go unwatched, so the caller shows Text::CameraParameterFileError.
    [[nodiscard]] bool LoadDatafromFile(cv::Size imageSize);
    // Writes every row or none.
    [[nodiscard]] bool SaveDatatoFile() const;

    bool operator==(const CammerSingleton& other) const;
    bool operator!=(const CammerSingleton& other) const { return !(*this == other); }

    // At most maxRegions each.
    PerDetection<std::vector<Region>> regions;
    // Which of the four NG outputs the region at each position drives. All detections share them.
    std::array<int, maxRegions> cavityOutput{};
    PerDetection<std::array<int, cavityCount>> cavityFlags{};

private:
    int m_slot;
};
