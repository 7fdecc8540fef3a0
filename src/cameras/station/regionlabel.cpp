/*
 * Turns a region's settings and its measured value into one line of text. label() puts the limit
 * from limitText() between number and value, and leaves it out when there are more than ten
 * regions. The region's function picks the parameters that serve as its limit.
 */
#include "cameras/station/regionlabel.h"

namespace {

constexpr std::size_t mostRegionsWithLimits = 10;

QString range(int low, int high)
{
    return QString("%1--%2").arg(low).arg(high);
}

QString degrees(int hundredths)
{
    return QString::number(hundredths / 100.0);
}

} // namespace

RegionLabels::RegionLabels(Medium medium, std::size_t regionCount, std::optional<int> commonAlarmArea)
    : m_medium(medium), m_crowded(regionCount > mostRegionsWithLimits), m_commonAlarmArea(commonAlarmArea)
{
}

QString RegionLabels::label(const Region& region, int index, int value) const
{
    const bool inDegrees = region.function == RegionFunction::Temperature && m_medium == Medium::View;
    const QString measured = inDegrees ? degrees(value) : QString::number(value);
    const QString number = QString::number(index + 1);
    if (m_crowded)
        return QString("%1: %2").arg(number, measured);
    return QString("%1: %2 / %3 ").arg(number, limitText(region, value), measured);
}

QString RegionLabels::limitText(const Region& region, int value) const
{
    switch (region.function) {
    case RegionFunction::Defect: return QString::number(m_commonAlarmArea.value_or(region.p3));
    case RegionFunction::Similarity: return QString::number(region.p2);
    case RegionFunction::Spot: return range(region.p2, region.p3);
    case RegionFunction::Temperature: {
        const QString limits = range(region.p2, lowByte(region.p3));
        // The archive line carries both forms: limits 20 and 30 with value 2350 give "20--30 /
        // 23.5 " here, and label() then adds the raw 2350.
        return m_medium == Medium::View ? limits : QString("%1 / %2 ").arg(limits, degrees(value));
    }
    default: return QString::number(region.p3);
    }
}
