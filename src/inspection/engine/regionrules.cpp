/*
 * Reads a region's p1, p2 and p3 in the light of its function: which greys it selects, how it is
 * filtered and whether a measured value passes. Nothing is cached, so a changed setting in gpWPara
 * counts from the next call.
 */
#include "inspection/engine/regionrules.h"

#include "core/wizardpara.h"

#include <algorithm>

namespace {

// Unless the operator sees all parameters, the defect regions share theirs.
std::optional<int> common(Word word)
{
    return gpWPara->isOn(Word::ShowAllParameters) ? std::nullopt : std::optional(gpWPara->value(word));
}

bool isAcceptableDifference(const Region& region, int area)
{
    // TemplateIsNg turns the comparison round. At a limit of 100, an area of 100 passes either
    // way, 99 only without the setting and 101 only with it.
    const int limit = commonAlarmArea().value_or(region.p3);
    return gpWPara->isOn(Word::TemplateIsNg) ? area >= limit : area <= limit;
}

} // namespace

bool isKnown(RegionFunction function)
{
    return function >= RegionFunction::Defect && function <= RegionFunction::AngleCorrection;
}

bool onlyGuides(RegionFunction function)
{
    return function == RegionFunction::Ignore || function == RegionFunction::Position ||
           function == RegionFunction::AngleCorrection;
}

std::optional<GreyBand> greyBandOf(const Region& region)
{
    switch (region.function) {
    case RegionFunction::Spot: {
        // The bounds may be stored in either order: p1 = 0x32C8 holds 200 and 50 and gives the
        // band 50 to 200.
        const auto [low, high] = std::minmax({lowByte(region.p1), secondByte(region.p1)});
        return GreyBand{low, high};
    }
    case RegionFunction::BlackArea: return GreyBand{0, lowByte(region.p2)};
    case RegionFunction::WhiteArea:
    case RegionFunction::WhiteCount: return GreyBand{lowByte(region.p2), 255};
    default: return std::nullopt;
    }
}

int filterSizeOf(const Region& region)
{
    switch (region.function) {
    case RegionFunction::Defect: return common(Word::FilterSize).value_or(region.p1);
    case RegionFunction::Spot:
    case RegionFunction::BlackArea:
    case RegionFunction::WhiteArea: return gpWPara->value(Word::MinSpot);
    // A stored 0 or negative size becomes 1.
    case RegionFunction::WhiteCount: return std::max(1, region.p1);
    default: return 1;
    }
}

std::optional<int> commonAlarmArea()
{
    return common(Word::AlarmArea);
}

bool isAcceptable(const Region& region, int value)
{
    switch (region.function) {
    case RegionFunction::Defect:
    case RegionFunction::NoOperation: return isAcceptableDifference(region, value);
    case RegionFunction::Spot: return value >= region.p2 && value <= region.p3;
    case RegionFunction::BlackArea:
    case RegionFunction::WhiteArea:
    case RegionFunction::WhiteCount: return value <= region.p3;
    case RegionFunction::Similarity: return value >= region.p2;
    // The division drops the last two digits, so with a high alarm of 45 values up to 4599 pass.
    // Only the low byte of p3 is the limit, because p3 also carries the reflection temperature.
    case RegionFunction::Temperature: return value / 100 >= region.p2 && value / 100 <= lowByte(region.p3);
    // Regions that only guide, and unknown functions, never pass.
    default: return false;
    }
}

ReportedLimits reportedLimitsOf(const Region& region)
{
    switch (region.function) {
    case RegionFunction::Spot:
    case RegionFunction::Temperature: return {region.p2, region.p3};
    case RegionFunction::Similarity: return {region.p2, -1};
    default: return {0, region.p3};
    }
}
