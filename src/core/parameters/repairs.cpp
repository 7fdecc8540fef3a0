/*
 * Walks a table of ranges over the record and puts a fallback in place of each value outside its
 * range. After the table, the function in force is set from the repaired choice, and then come the
 * rules that depend on other words.
 */
#include "core/parameters/repairs.h"

#include "core/io/ionames.h"
#include "core/wizardpara.h"

#include <algorithm>

namespace {

// Covers count words in a row from first, so one rule serves a whole run, such as one word per
// camera.
struct RangeRule {
    Word first;
    int least;
    int most;
    int fallback;
    int count = 1;
};

// The size of the table sets the limit, so the accepted range follows when names are added.
constexpr int lastInputName = std::tuple_size_v<decltype(gInName)> - 1;
constexpr int lastOutputName = std::tuple_size_v<decltype(gOutName)> - 1;

constexpr RangeRule rangeRules[] = {
    {Word::Exposure, 0, 10000, 30, maxCameras},
    {Word::Gain, 0, 10000, 32, maxCameras},
    {Word::Sharpness, 0, 10000, 0, maxCameras},
    {Word::Contrast, 0, 10000, 50, maxCameras},
    {Word::Gamma, 0, 10000, 70, maxCameras},
    {Word::TemperatureRange, 0, 2, 1, maxCameras},
    {Word::AngleCorrection, 0, 0, 0}, // Never survives a start.
    {Word::MultiDetectionCount, 2, maxDetections, 2},
    {Word::FunctionChosen, 0, static_cast<int>(SystemFunction::MultiDetection), 0},
    {Word::PreCut, 0, 10000, 0},
    {Word::MouldRedetections, 0, 10000, 0},
    {Word::FilterSize, 1, 100, 3},
    {Word::AlarmArea, 1, 100000, 100},
    {Word::TemplateCount, 1, 100, 10},
    {Word::NgPicturesKept, 0, 10000, 0},
    {Word::OkPicturesKept, 0, 10000, 0},
    {Word::EjectorPulse, 0, 10000, 0},
    {Word::ClampPulse, 0, 10000, 0},
    {Word::MotionCorrection, motionCorrectionOff, motionCorrectionOn, motionCorrectionOff},
    {Word::RotationRange, 0, 180, 0},
    {Word::AutoLogoutTime, 0, 10000, 0},
    {Word::Amplification, 0, 4, 0},
    {Word::MaxOffset, 1, 8000, 8000},
    {Word::AcquisitionSpeed, 0, 100, 12},
    {Word::InputTimeout, 0, 100000000, 60},
    {Word::IoPort, 0, 100, 0},
    {Word::MinSpot, 1, 100, 3},
    {Word::SpareC, 0, 100000000, 0},

    // These index tables.
    {Word::StageRow, noRow, maxDetections - 1, noRow, maxDetections},
    {Word::RowTrigger, 0, maxDetections - 1, 0, maxDetections},
    {Word::InputName, 0, lastInputName, 0, maxDetections},
    {Word::OutputName, 0, lastOutputName, 0, maxDetections},
};

// Kept out of the table because 0, which means never, lies below the least value and would turn
// into 600.
constexpr RangeRule screenOffRule{Word::ScreenOffTime, 30, 9999, 600};
constexpr RangeRule sidesRule{Word::SidesInUse, 0, 3, 0};

constexpr Word judgingFunctions[] = {Word::DefectEnabled,    Word::SpotEnabled,       Word::BlackAreaEnabled,
                                     Word::WhiteAreaEnabled, Word::SimilarityEnabled, Word::WhiteCountEnabled};

void apply(const RangeRule& rule, WizardPara& para)
{
    for (int index = 0; index < rule.count; ++index) {
        std::int32_t& value = para[rule.first + index];
        // The fallback replaces the value, not the nearest limit: an exposure of 10001 becomes 30,
        // not 10000.
        if (value < rule.least || value > rule.most)
            value = rule.fallback;
    }
}

} // namespace

void repairParameters(WizardPara& para)
{
    for (const RangeRule& rule : rangeRules)
        apply(rule, para);
    // Must follow the table, which repairs FunctionChosen, and precede isTwoSided, which reads
    // FunctionInForce.
    para[Word::FunctionInForce] = para[Word::FunctionChosen];

    if (para.isOn(Word::ScreenOffTime))
        apply(screenOffRule, para);
    if (para.isTwoSided())
        apply(sidesRule, para);
    // If all of these are off, DefectEnabled is switched on, so a repaired record has at least one
    // of them.
    if (std::none_of(std::begin(judgingFunctions), std::end(judgingFunctions),
                     [&](Word word) { return para.isOn(word); }))
        para[Word::DefectEnabled] = 1;
}
