/*
 * Holds a table with one row per region function: the setting that enables it, its name, the
 * parameters it starts with and its sliders. Names and sliders are looked up by function, while
 * giveNextFunction() and giveFirstFunction() choose among the enabled rows and write the defaults
 * into the region. Some parameters pack two values into separate bytes, which a slider reads and
 * writes one at a time. The settings are reached through the global gpWPara, which must be set
 * before a function is chosen.
 */
#include "cameras/view/regionfunctions.h"

#include "core/wizardpara.h"

#include <algorithm>

namespace {

using Function = RegionFunction;
using Part = ParameterPart;
using Range = ParameterSlider;

constexpr auto unused = std::nullopt;

// A parameter that is not given keeps its value.
using Defaults = std::array<std::optional<int>, parameterCount>;
constexpr auto kept = std::nullopt;
// Spot regions pack two grey limits into p1: the low byte holds the minimum, here 0, and the
// second byte the maximum, here 50.
constexpr int darkSpots = withSecondByte(0, 50);

struct FunctionRow {
    Function function;
    Word enabledBy;
    Text name;
    std::optional<Defaults> defaults; // Without: those of a defect region, which come from the settings.
    ParameterSliders sliders;
};

// In the order in which the function button steps.
// clang-format off
constexpr FunctionRow functionRows[] = {
    {Function::Defect, Word::DefectEnabled, Text::DefectDetection, std::nullopt,
     {Range{1, 10, Text::FilterSize}, Range{0, 255, Text::Sensitivity}, Range{0, 1000, Text::AlarmArea}}},
    {Function::Spot, Word::SpotEnabled, Text::SpotDetection, Defaults{darkSpots, 80, 500},
     {Range{0, 255, Text::MinGray, Part::LowByte}, Range{0, 99999, Text::MinArea}, Range{0, 99999, Text::MaxArea}}},
    {Function::Ignore, Word::IgnoreEnabled, Text::IgnoreArea, std::nullopt,
     {Range{0, 255, Text::Reserved}, Range{0, 255, Text::Reserved}, Range{0, 255, Text::Reserved}}},
    {Function::Position, Word::PositionEnabled, Text::Position, Defaults{10, 10, 10},
     {Range{1, 100, Text::LeastMatch}, Range{1, 32, Text::Reserved}, Range{1, 100, Text::Reserved}}},
    {Function::BlackArea, Word::BlackAreaEnabled, Text::BlackArea, Defaults{kept, 50, 100},
     {unused, Range{0, 255, Text::MaxGray}, Range{0, 50000, Text::AlarmArea}}},
    {Function::WhiteArea, Word::WhiteAreaEnabled, Text::WhiteArea, Defaults{kept, 200, 100},
     {unused, Range{0, 255, Text::MinGray}, Range{0, 50000, Text::AlarmArea}}},
    {Function::Similarity, Word::SimilarityEnabled, Text::Similarity, Defaults{kept, 80, kept},
     {unused, Range{0, 100, Text::MinimumScore}, unused}},
    {Function::WhiteCount, Word::WhiteCountEnabled, Text::WhiteCount, Defaults{1, 128, 100},
     {Range{1, 100, Text::FilterSize}, Range{0, 255, Text::MinGray}, Range{0, 100, Text::BlobCount}}},
    {Function::Temperature, Word::TemperatureEnabled, Text::TemperatureAlarm, Defaults{20, 20, 65},
     {Range{0, 100, Text::Emissivity, Part::LowByte}, Range{-40, 600, Text::LowTemperatureAlarm},
      Range{0, 255, Text::HighTemperatureAlarm, Part::LowByte}}},
    {Function::AngleCorrection, Word::AngleCorrection, Text::AngleCorrection, Defaults{1, 1, 1},
     {Range{1, 2, Text::LeastMatch}, Range{1, 2, Text::Reserved}, Range{1, 2, Text::Reserved}}},
};

// The second set for spots edits the other byte of p1; p2 and p3 are the same in both sets.
constexpr ParameterSliders switchedSpotSliders = {
    Range{0, 255, Text::MaxGray, Part::SecondByte}, Range{0, 99999, Text::MinArea}, Range{0, 99999, Text::MaxArea}};

// Two of the sliders turn to the second byte here, that of p1 beside the emissivity and that of p3
// beside the high alarm. The low alarm uses all of p2 in both sets.
constexpr ParameterSliders switchedTemperatureSliders = {
    Range{-100, 100, Text::TemperatureCompensation, Part::SignedSecondByte}, Range{-40, 600, Text::LowTemperatureAlarm},
    Range{-100, 100, Text::ReflectedTemperature, Part::SignedSecondByte}};
// clang-format on

constexpr Function firstFunctionPreference[] = {Function::Spot,       Function::BlackArea,  Function::WhiteArea,
                                                Function::Similarity, Function::WhiteCount, Function::Temperature};
// A first region starts from these; stepping to the function with the button gives its row's 1,
// 128, 100 instead.
constexpr Defaults firstWhiteCount = {5, 128, 1};

// A function that the editor does not offer is shown as a defect region.
const FunctionRow& rowOf(Function function)
{
    const auto row = std::find_if(std::begin(functionRows), std::end(functionRows),
                                  [&](const FunctionRow& candidate) { return candidate.function == function; });
    // The fallback needs the defect row to stay first.
    return row == std::end(functionRows) ? functionRows[0] : *row;
}

bool isOffered(const FunctionRow& row, bool thermalCamera)
{
    return gpWPara->isOn(row.enabledBy) && (thermalCamera || row.function != Function::Temperature);
}

Defaults defectDefaults()
{
    return {gpWPara->value(Word::FilterSize), 25, gpWPara->value(Word::AlarmArea)};
}

Defaults firstRegionDefaults(Function function)
{
    if (function == Function::WhiteCount)
        return firstWhiteCount;
    if (function == Function::Temperature)
        return defectDefaults();
    return rowOf(function).defaults.value_or(defectDefaults());
}

void give(Region& region, Function function, const Defaults& defaults)
{
    region.function = function;
    for (int index = 0; index < parameterCount; ++index) {
        int& parameter = region.*regionParameters[index];
        // With Similarity's defaults, only p2 becomes 80, and p1 and p3 keep what the last
        // function left there.
        parameter = defaults[index].value_or(parameter);
    }
}

} // namespace

int ParameterSlider::read(int parameter) const
{
    switch (part) {
    case Part::LowByte: return lowByte(parameter);
    case Part::SecondByte: return secondByte(parameter);
    case Part::SignedSecondByte: return signedDegrees(secondByte(parameter));
    case Part::Whole: break;
    }
    return parameter;
}

// Returns the whole parameter with just this slider's part replaced, so that the value in the
// other byte survives: 50 in the second byte stays while the low byte goes from 0 to 30.
int ParameterSlider::written(int parameter, int value) const
{
    if (part == Part::Whole)
        return value;
    return part == Part::LowByte ? withLowByte(parameter, value) : withSecondByte(parameter, value);
}

const ParameterSliders& slidersOf(RegionFunction function, bool switched)
{
    if (switched && function == Function::Spot)
        return switchedSpotSliders;
    if (switched && function == Function::Temperature)
        return switchedTemperatureSliders;
    // The reference points into a constant table, so callers may hold it.
    return rowOf(function).sliders;
}

Text nameOf(RegionFunction function)
{
    return rowOf(function).name;
}

bool offersAnyFunction(bool thermalCamera)
{
    return std::any_of(std::begin(functionRows), std::end(functionRows),
                       [&](const FunctionRow& row) { return isOffered(row, thermalCamera); });
}

void giveNextFunction(Region& region, bool thermalCamera)
{
    const auto offered = [&](const FunctionRow& row) { return isOffered(row, thermalCamera); };
    const auto end = std::end(functionRows);
    // The first row with a higher function value is the next one, so the rows must ascend by
    // value, or a step could pass a function over. A function without a row still finds its
    // successor this way.
    auto next = std::find_if(std::begin(functionRows), end,
                             [&](const FunctionRow& row) { return row.function > region.function && offered(row); });
    // Past the last row the search wraps. It may come back to the region's own function, whose
    // defaults are then written again.
    if (next == end)
        next = std::find_if(std::begin(functionRows), end, offered);
    if (next != end)
        give(region, next->function, next->defaults.value_or(defectDefaults()));
}

void giveFirstFunction(Region& region, bool thermalCamera)
{
    const auto preferred = std::find_if(std::begin(firstFunctionPreference), std::end(firstFunctionPreference),
                                        [&](Function function) { return isOffered(rowOf(function), thermalCamera); });
    // With none of the preferred functions on, Defect is taken without a look at its own setting.
    const Function function = preferred == std::end(firstFunctionPreference) ? Function::Defect : *preferred;
    give(region, function, firstRegionDefaults(function));
}
