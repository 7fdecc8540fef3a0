/*
 * Compares two stores of regions and puts their differences into words. describeChanges pairs the
 * regions of a detection by index, event tells an addition, a deletion and a change apart, and the
 * functions above it supply the parts of the sentence. A region is known by its index alone: if
 * later ones move up after a deletion, they read as changed and the last one as deleted.
 */
#include "mainwindow/editor/regionchangelog.h"

#include "cameras/station/detectionname.h"
#include "core/globals.h"
#include "core/texts.h"
#include "inspection/cammersingleton.h"

namespace {

QString shapeName(const Region& region)
{
    switch (region.shapeCode()) {
    case ShapeCode::Rectangle: return text(Text::ShapeRectangle);
    case ShapeCode::Circle: return text(Text::ShapeCircle);
    default: return text(Text::ShapePolygon);
    }
}

QString functionName(const Region& region)
{
    switch (region.function) {
    case RegionFunction::Defect: return text(Text::DefectDetection);
    case RegionFunction::Spot: return text(Text::SpotDetection);
    case RegionFunction::Ignore: return text(Text::IgnoreArea);
    case RegionFunction::Position: return text(Text::Position);
    case RegionFunction::AngleCorrection: return text(Text::AngleCorrection);
    default: return "";
    }
}

QString functionWithSettings(const Region& region)
{
    switch (region.function) {
    // The numbers p1 to p3 mean something else for each function. Here p2 is the sensitivity, p1
    // the filter size and p3 the alarm area, an order that differs from the one in
    // parameterChanges, so each must be kept in step with its own text.
    case RegionFunction::Defect: return text(Text::LogDefectSettings).arg(region.p2).arg(region.p1).arg(region.p3);
    case RegionFunction::Position: return text(Text::LogPositionSettings).arg(region.p2).arg(region.p3).arg(region.p1);
    case RegionFunction::Spot:
        // p1 packs both gray limits, the lower one in the low byte: 51250 is 200 * 256 + 50, which
        // gives 50 and 200.
        return text(Text::LogSpotSettings)
            .arg(lowByte(region.p1))
            .arg(secondByte(region.p1))
            .arg(region.p2)
            .arg(region.p3);
    default: return functionName(region);
    }
}

QString clause(Text row, int before, int after)
{
    // An unchanged value gives an empty string, so that its placeholder vanishes from the sentence
    // around it.
    return before == after ? "" : text(row).arg(before).arg(after);
}

QString parameterChanges(const Region& before, const Region& after)
{
    // The new function decides how the numbers of both versions are read.
    switch (after.function) {
    case RegionFunction::Defect:
        // One arg call with several strings fills the placeholders in a single pass, so a percent
        // sign within a clause is not taken for another placeholder.
        return text(Text::LogDefectChanges)
            .arg(clause(Text::SensitivityChanged, before.p2, after.p2),
                 clause(Text::AlarmAreaChanged, before.p3, after.p3),
                 clause(Text::FilterSizeChanged, before.p1, after.p1));
    case RegionFunction::Spot:
        return text(Text::LogSpotChanges)
            .arg(clause(Text::MinGrayChanged, lowByte(before.p1), lowByte(after.p1)),
                 clause(Text::MaxGrayChanged, secondByte(before.p1), secondByte(after.p1)),
                 clause(Text::MinAreaChanged, before.p2, after.p2), clause(Text::MaxAreaChanged, before.p3, after.p3));
    case RegionFunction::Position:
        return text(Text::LogPositionChanges)
            .arg(clause(Text::SearchSpeedChanged, before.p2, after.p2),
                 clause(Text::AccuracyChanged, before.p3, after.p3),
                 clause(Text::LeastMatchChanged, before.p1, after.p1));
    default: return functionName(after);
    }
}

bool isWorthALine(const Region& before, const Region& after)
{
    // For the other functions the sentence has no place for numbers, so a difference in these
    // alone is not worth a line; a new function or shape still is.
    const bool parametersLogged = after.function == RegionFunction::Defect || after.function == RegionFunction::Spot ||
                                  after.function == RegionFunction::Position;
    return before.function != after.function || !before.hasSameShape(after) || (parametersLogged && before != after);
}

QString comparison(const Region& before, const Region& after, const QString& number)
{
    // Only the lead-in: the new function is not named here. Where no parameters are logged,
    // parameterChanges returns its name instead.
    const QString function = before.function == after.function
                                 ? text(Text::LogFunctionIs)
                                 : text(Text::LogFunctionFrom) + functionName(before) + text(Text::LogFunctionTo);
    const QString place = before.hasSameShape(after) ? "" : text(Text::RegionPlaceChanged);
    return text(Text::LogRegionChanges).arg(shapeName(after), number, function, parameterChanges(before, after), place);
}

// Empty if there is nothing to tell. One of the two may be missing.
QString event(const Region* before, const Region* after, int index)
{
    // Counted from 1 for the reader, so index 0 is region 1.
    const QString number = QString::number(index + 1);
    if (!before)
        return text(Text::LogRegionAdded).arg(shapeName(*after), number, functionWithSettings(*after));
    if (!after)
        return text(Text::LogRegionDeleted).arg(shapeName(*before), number, functionName(*before));
    return isWorthALine(*before, *after) ? comparison(*before, *after, number) : QString();
}

const Region* regionAt(const CammerSingleton& store, int detection, int index)
{
    // Null past the end of the list, which event takes for a region added or deleted.
    return index < store.regionCount(detection) ? &store.regions[detection][index] : nullptr;
}

bool guidesAlignment(const Region* region)
{
    return region &&
           (region->function == RegionFunction::Position || region->function == RegionFunction::AngleCorrection);
}

} // namespace

RegionChanges describeChanges(const CammerSingleton& before, const CammerSingleton& after)
{
    RegionChanges changes;
    for (int detection = 0; detection < gDNum; ++detection) {
        const QString head = text(Text::DetectionOfCamera).arg(after.slot() + 1).arg(detectionName(detection));
        // Runs to the end of the longer list: with 2 regions before and 3 after, index 2 has no
        // old region and is logged as added.
        for (int index = 0; index < std::max(before.regionCount(detection), after.regionCount(detection)); ++index) {
            const Region* oldRegion = regionAt(before, detection, index);
            const Region* newRegion = regionAt(after, detection, index);
            if (const QString line = event(oldRegion, newRegion, index); !line.isEmpty())
                changes.lines << head + line;
            // Both versions count, so that deleting a position region or giving it another
            // function is noticed as well as adding one. It does not depend on whether the pair
            // gave a line.
            changes.affectsPositioning |= guidesAlignment(oldRegion) || guidesAlignment(newRegion);
        }
    }
    return changes;
}
