/*
 * Converts the parameter record to and from database rows by means of one table, in which each
 * entry names a row and lists the words its numbers belong to. parse and format both walk the list
 * from fieldsOf, so reading and writing keep the same order. A number is known by its position
 * alone: inserting or moving a field changes the meaning of rows already stored. The language
 * travels along in system2, but goes to gLan and not into the record.
 */
#include "core/parameters/parameterrows.h"

#include "core/database.h"
#include "core/texts.h"
#include "core/wizardpara.h"

#include <QStringList>
#include <QTextStream>

#include <algorithm>
#include <tuple>
#include <vector>

namespace {

// The language is stored among the words, but is not one of them.
constexpr Word languageField = static_cast<Word>(wordCount);

// A stretch of consecutive words. The constructor is deliberately not explicit: it lets the table
// list a bare Word for a single field beside {Word, count} for several.
struct Run {
    Run(Word first, int count = 1) : first(first), count(count) {}

    Word first;
    int count;
};

struct Row {
    const char* name;
    std::vector<Run> runs;
    // Older files lack the later rows, and get them with this text.
    const char* textIfMissing = nullptr;
};

// Twenty numbers, as many as each row that uses this text has fields.
constexpr char twentyZeros[] = "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0";

// One real field and 19 fillers that all name SpareC. Writing repeats its value 19 times; on
// reading, the last number wins, also over the one from system9, which is read earlier. SpareC can
// therefore hold nothing of its own.
std::vector<Run> lastRow()
{
    std::vector<Run> runs(20, Word::SpareC);
    runs.front() = Word::AngleCorrection;
    return runs;
}

// clang-format off
const Row rows[] = {
    {"trigInDelay", {{Word::Delay, 8}}},
    {"exposeTime", {{Word::Exposure, 4}}},
    {"sharp", {{Word::Sharpness, 4}}},
    {"contrast", {{Word::Contrast, 4}}},
    {"adjustPlus", {{Word::Gain, 4}}},
    {"numFailDetect", {Word::FunctionChosen, Word::SidesInUse, Word::AutoExposure, Word::AutoShading,
                       Word::KeepProductOkPictures, Word::BlackAreaEnabled, Word::WhiteAreaEnabled,
                       Word::SimilarityEnabled}},
    {"numAllDetect", {{Word::Gamma, 8}}},
    {"isPswUsed", {Word::PasswordProtection}},
    {"system1", {Word::SemiAutomatic, Word::ProductDetection, Word::SharedParameters, Word::MotionCorrection,
                 Word::CutClampWhenStopped, Word::PreCut, Word::MouldRedetections, Word::OkPicturesKept,
                 Word::AutoGenerateRegion}},
    {"system2", {Word::CutEjectorWhenClamping, Word::TemplateCount, Word::MinSpot, Word::NgPicturesKept,
                 Word::EjectorPulse, Word::ClampPulse, Word::CavityOutputs, Word::TimedClampCut,
                 Word::NoEjectorControl, Word::ProtectDontDetect, Word::ProtectAddTemplate, Word::ProtectIgnorePoint,
                 languageField, Word::ReserveOutputUse, Word::MaxOffset, Word::ScreenOffTime, Word::AcquisitionSpeed,
                 Word::InputTimeout}},
    {"system3", {Word::SpareInputUse, Word::ReleaseNeedsDoor, Word::Amplification, Word::DefectEnabled,
                 Word::SpotEnabled, Word::IgnoreEnabled, Word::PositionEnabled, Word::ShowAllParameters,
                 Word::AutoLogoutTime, Word::SpareA, Word::DoorTriggersDetection}},
    {"system4", {Word::TemplateAutoUpdate, Word::FilterSize, Word::AlarmArea}},
    {"system5", {{Word::Exposure + 4, 2}, {Word::Gain + 4, 2}, {Word::Sharpness + 4, 2}, {Word::Contrast + 4, 2},
                 Word::PulseMode, Word::RotationRange, Word::CutEjectorOnlyOnAlarm, Word::ExternalTrigger,
                 Word::CutClampOnlyOnAlarm}},
    {"system6", {{Word::Exposure + 6, 2}, {Word::Gain + 6, 2}, {Word::Sharpness + 6, 2}, {Word::Contrast + 6, 2},
                 Word::Debounce, Word::Statistics, Word::SpareB, Word::ProtectStopDetection}},
    {"system7", {Word::IoPort, Word::ColourCamera, Word::GreyChannel, Word::ShowManualSnapshot, {Word::ContactType, 3},
                 Word::NoLensOptimisation, Word::ContactType + 3, Word::ShowFactoryParameters, Word::TemplateIsNg,
                 Word::SpareD, Word::ShowRegionsLive, Word::ShowCavityNumbers, {Word::ContactType + 4, 5},
                 Word::WhiteCountEnabled},
     "0 0 0 0 0 0 1 0 0 0 0 0 0 0 0 0 0 0 0 0"},
    {"system8", {Word::MultiDetectionCount, {Word::RowTrigger, 8}, {Word::RowCutMode, 8}, Word::TimedEjectorCut,
                 Word::UseLog, Word::MatchBrightness},
     twentyZeros},
    {"system9", {{Word::StageRow, 8}, Word::SpareC, Word::TemperatureEnabled, {Word::Distance, 8}, Word::SpareE,
                 Word::TemperatureWaveform},
     twentyZeros},
    {"system10", {{Word::InputName, 8}, {Word::OutputName, 8}, {Word::TemperatureRange, 4}}, twentyZeros},
    {"system11", {{Word::ReservedA, 8}, {Word::ReservedB, 8}, {Word::TemperatureRange + 4, 4}}, twentyZeros},
    {"system12", lastRow(), twentyZeros},
};
// clang-format on

std::vector<Word> fieldsOf(const Row& row)
{
    std::vector<Word> fields;
    // An array of words may be split over runs and even rows. In system7 the run {ContactType, 3}
    // gives ContactType + 0 to + 2 as the fifth to seventh numbers, + 3 is the ninth, and + 4 to +
    // 8 are the fifteenth to nineteenth. Exposure continues from exposeTime into system5 and
    // system6.
    for (const Run& run : row.runs) {
        for (int index = 0; index < run.count; ++index)
            fields.push_back(run.first + index);
    }
    return fields;
}

Language toLanguage(int number)
{
    // gLan serves as an array index, as in IoName::text, so a number outside the known languages
    // must not get through.
    return number >= 0 && number < languageCount ? static_cast<Language>(number) : Language::SimplifiedChinese;
}

// From the first thing that is no number on, all are 0.
void parse(QString rowText, const Row& row, WizardPara& para)
{
    // The text is taken by value because QTextStream wants a pointer to a string that is not
    // const.
    QTextStream stream(&rowText, QIODevice::ReadOnly);
    for (const Word field : fieldsOf(row)) {
        int number = 0;
        // A failed read leaves its status set, so the later fields keep the 0 from above: "5 x 7"
        // read into three fields gives 5, 0, 0. A row that is too short likewise sets its last
        // words to 0, whereas a missing row leaves them untouched.
        if (stream.status() == QTextStream::Ok)
            stream >> number;
        if (field == languageField)
            gLan = toLanguage(number);
        else
            para[field] = number;
    }
}

QString format(const Row& row, const WizardPara& para)
{
    QStringList numbers;
    // The language is checked first, since its field number lies just past the last word and must
    // not be used to index the record.
    for (const Word field : fieldsOf(row))
        numbers << QString::number(field == languageField ? static_cast<int>(gLan) : para[field]);
    return numbers.join(' ');
}

} // namespace

void readParameterRows(NameValueTable& table, WizardPara& para)
{
    for (const Row& row : rows) {
        // A missing row with a default text is only added to the table here. The record keeps its
        // present values, and the default numbers count from the next reading on, unless a save
        // replaces them before.
        if (const std::optional<QString> rowText = table.read(row.name))
            parse(*rowText, row, para);
        else if (row.textIfMissing)
            std::ignore = table.write(row.name, row.textIfMissing); // The next save inserts it otherwise.
    }
}

bool writeParameterRows(NameValueTable& table, const WizardPara& para)
{
    // Stops at the first row that fails; the rows before it have been written by then, and those
    // after it are not tried.
    return std::all_of(std::begin(rows), std::end(rows),
                       [&](const Row& row) { return table.write(row.name, format(row, para)); });
}
