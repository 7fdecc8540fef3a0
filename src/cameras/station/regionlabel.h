// The text above a region: its number, its limit and what was measured.
#pragma once

#include "inspection/region.h"

#include <QString>

#include <optional>

class RegionLabels {
public:
    enum class Medium { View, Archive };

    RegionLabels(Medium medium, std::size_t regionCount, std::optional<int> commonAlarmArea);

    QString label(const Region& region, int index, int value) const;

private:
    QString limitText(const Region& region, int value) const;

    Medium m_medium;
    bool m_crowded;
    std::optional<int> m_commonAlarmArea;
};
