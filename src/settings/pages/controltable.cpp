/*
 * Builds the list of controls for the settings pages. controlTable joins the blocks, and small
 * makers such as number, tick and button fill in a Control, which is tied to a parameter by its
 * Word or to code by its Role. Labels are looked up while the table is built, so a change of
 * language or mode shows in a new table. A condition for showing a control travels with it as
 * Shown and detectionsNeeded; multi-detection also decides which rows are made at all.
 */
#include "settings/pages/controltable.h"

#include "core/io/terminals.h"
#include "core/wizardpara.h"
#include "settings/label.h"

namespace {

using Table = std::vector<Control>;

// A column is a left edge and a width, for the large screen and then for the small one. The
// narrower columns divide the right one: beforeEnd runs from 930 to 1610 and rowEnd from 1625 to
// 1785, where right ends too.
constexpr Column left{{30, 855}, {30, 310}};
constexpr Column right{{930, 855}, {380, 312}};
constexpr Column rightFirst{{930, 485}, {380, 162}};
constexpr Column rightSecond{{1425, 360}, {547, 148}};
constexpr Column beforeEnd{{930, 680}, {380, 210}};
constexpr Column rowEnd{{1625, 160}, {593, 100}};

constexpr Range delayRange{0, 10000, Unit::TenthsOfSeconds};

QStringList labels(std::initializer_list<Text> rows)
{
    QStringList texts;
    for (Text row : rows)
        texts << label(row);
    return texts;
}

// Places the field in the left column, so a caller names just the block of rows and the row in it.
Control number(Rows rows, int row, Text name, Word word, Range range, Shown shown = Shown::Always)
{
    return {Kind::Number, {rows, row, left}, label(name), shown, word, Role::Nothing, range};
}

Control tick(Place place, Text name, Word word, Shown shown = Shown::Always)
{
    return {Kind::Switch, place, label(name), shown, word};
}

// Has no text of its own; where one is needed, a Caption stands in the same row.
Control choice(Place place, Word word, const QStringList& items, Shown shown = Shown::Always)
{
    return {Kind::Choice, place, {}, shown, word, Role::Nothing, {}, items};
}

Control button(Place place, Text name, Role role, Shown shown = Shown::Always)
{
    return {Kind::Button, place, label(name), shown, {}, role};
}

// For controls that no parameter backs: code finds them by their role, as GroupActions does with
// GroupName and GroupList. The name comes as finished text.
Control wordless(Kind kind, Place place, Role role, const QString& name = {}, const QStringList& items = {})
{
    return {kind, place, name, Shown::Always, {}, role, {}, items};
}

Control painted(Kind kind, Place place, Text name, Shown shown = Shown::Always)
{
    return {kind, place, label(name), shown};
}

Table delays(bool multi)
{
    // On the small screen the heading ends at 30 + 65 = 95, where the unit note begins. The first
    // two delays keep their words in both modes and change just the label.
    Table table{
        painted(Kind::Heading, {Rows::DelayHeading, 0, {left.large, {30, 65}}}, Text::Delay),
        painted(Kind::UnitNote, {Rows::DelayHeading, 0, {{}, {95, 100}}}, Text::UnitSeconds, Shown::SmallScreen),
        number(Rows::Delays, 0, multi ? Text::Step1Delay : Text::ProductDelay, Word::Delay + 0, delayRange),
        number(Rows::Delays, 1, multi ? Text::Step2Delay : Text::MouldDelay, Word::Delay + 1, delayRange),
    };
    // Step 2 takes the label Step3Delay + 0 and the word Delay + 2, and needs 3 detections, so
    // these texts and words must stay consecutive. Without multi-detection the loop adds nothing.
    for (int step = 2; multi && step < maxDetections; ++step) {
        table.push_back(number(Rows::Delays, step, Text::Step3Delay + (step - 2), Word::Delay + step, delayRange));
        table.back().detectionsNeeded = step + 1;
    }
    return table;
}

Table systemFields(const WizardPara& inForce)
{
    Control redetections = number(Rows::Redetection, 0, Text::RedetectMould, Word::MouldRedetections, {0, 10});
    // The parameter stays the same, but with several detections the field names the last step: 4
    // detections give the text of step 4.
    if (inForce.isMultiDetection())
        redetections.text = lastRedetectionLabel(inForce[Word::MultiDetectionCount]);
    return {
        painted(Kind::Heading, {Rows::RedetectionHeading, 0, left}, Text::NgRedetectTimes),
        redetections,
        painted(Kind::Heading, {Rows::LimitsHeading, 0, left}, Text::SameFilterAndArea, Shown::CommonLimits),
        number(Rows::Limits, 0, Text::FilterSize, Word::FilterSize, {1, 10}, Shown::CommonLimits),
        number(Rows::Limits, 1, Text::AlarmArea, Word::AlarmArea, {0, 1000}, Shown::CommonLimits),
    };
}

Table systemSwitches(bool multi)
{
    // Together these end at 1630, so that the large screen has room for the buttons from 1635. On
    // the small one the buttons' columns lie side by side, at 423, 508 and 613.
    constexpr Column first{{930, 370}, {380, 162}};
    constexpr Column second{{1300, 330}, {547, 148}};
    constexpr Rows rows = Rows::SystemSwitches;
    Control motionCorrection = tick({rows, 1, second}, Text::MotionCorrection, Word::MotionCorrection);
    // The cleared state has a value of its own here, which tick has no argument for.
    motionCorrection.unticked = motionCorrectionOff;
    QStringList languages;
    // Each name is in its own language, so it can be read whichever is in force. Its index must be
    // the Language value, since SlotChangeLan casts the index back.
    for (int language = 0; language < languageCount; ++language)
        languages << text(Text::LanguageName, static_cast<Language>(language));
    return {
        painted(Kind::Heading, {Rows::FunctionHeading, 0, right}, Text::FunctionSettings),
        tick({rows, 0, first}, multi ? Text::EnableFirstDetection : Text::EnableProductDetection,
             Word::ProductDetection),
        tick({rows, 0, second}, Text::SemiAutomatic, Word::SemiAutomatic),
        tick({rows, 1, first}, Text::SameParameters, Word::SharedParameters),
        motionCorrection,
        tick({rows, 2, first}, Text::EnablePassword, Word::PasswordProtection),
        tick({rows, 2, second}, Text::TemplateAutoUpdate, Word::TemplateAutoUpdate, Shown::AutoPartsInForce),

        button({Rows::SystemButtons, 0, {{1635, 150}, {613, 80}}}, Text::ResetCount, Role::ResetCount),
        wordless(Kind::Choice, {Rows::SystemButtons, 1, {{1635, 150}, {508, 100}}}, Role::Language, {}, languages),
        button({Rows::SystemButtons, 2, {{1635, 150}, {423, 80}}}, Text::ShutDown, Role::ShutDown),
    };
}

Table cameraFields()
{
    // The heading, the unit note and the buttons share row 0, so nothing but their columns keeps
    // them apart. The order differs by screen: the note lies at 475, after two buttons, on the
    // large one, and at 130, right after the heading, on the small one.
    constexpr Rows top = Rows::CameraHeading;
    constexpr Rows rows = Rows::CameraFields;
    // Rows 2 to 7 depend on factory conditions; with exposure and gain above them, hiding those
    // leaves no gap.
    return {
        wordless(Kind::Heading, {top, 0, {{30, 165}, {30, 95}}}, Role::CameraHeading, label(Text::ParametersOfCamera)),
        painted(Kind::UnitNote, {top, 0, {{475, 145}, {130, 68}}}, Text::UnitMilliseconds),
        button({top, 0, {{200, 125}, {425, 70}}}, Text::RestoreDefaults, Role::RestoreCamera),
        button({top, 0, {{335, 125}, {350, 70}}}, Text::AutoExposeButton, Role::Focus),
        button({top, 0, {{625, 125}, {200, 70}}}, Text::SimpleDisplay, Role::ShowMode),
        button({top, 0, {{760, 125}, {275, 70}}}, Text::SwitchCamera, Role::SwitchCamera),
        button({top, 0, {{1585, 200}, {583, 110}}}, Text::Reorder, Role::Reorder, Shown::FullDisplay),

        number(rows, 0, Text::Exposure, Word::Exposure, {1, 100}),
        number(rows, 1, Text::Gain, Word::Gain, {0, 64}),
        number(rows, 2, Text::Clarity, Word::Sharpness, {0, 100}, Shown::Factory),
        number(rows, 3, Text::Contrast, Word::Contrast, {0, 200}, Shown::Factory),
        number(rows, 4, Text::Gamma, Word::Gamma, {0, 250}, Shown::Factory),
        number(rows, 5, Text::AcquisitionSpeed, Word::AcquisitionSpeed, {0, 32}, Shown::FactoryInFullDisplay),
        number(rows, 6, Text::Distance, Word::Distance, {0, 300}, Shown::Factory),
        number(rows, 7, Text::TemperatureRange, Word::TemperatureRange, {0, 2}, Shown::Factory),
    };
}

Table cameraSwitches()
{
    constexpr Rows rows = Rows::CameraSwitches;
    constexpr Shown factory = Shown::FactoryInFullDisplay;
    // Rows 1 to 4 hold two switches side by side, and from row 5 on one takes the whole width.
    // AngleCorrection keeps its entry and its place in row 4, though its condition is Never.
    return {
        tick({rows, 0, rightFirst}, Text::AutoShading, Word::AutoShading, factory),
        tick({rows, 1, rightFirst}, Text::NoLensOptimisation, Word::NoLensOptimisation, factory),
        tick({rows, 1, rightSecond}, Text::EnableWhiteCount, Word::WhiteCountEnabled, factory),
        tick({rows, 2, rightFirst}, Text::ColourCamera, Word::ColourCamera, factory),
        tick({rows, 2, rightSecond}, Text::TemperatureAlarm, Word::TemperatureEnabled, factory),
        tick({rows, 3, rightFirst}, Text::GrayChannel, Word::GreyChannel, factory),
        tick({rows, 3, rightSecond}, Text::MatchTemplateBrightness, Word::MatchBrightness, factory),
        tick({rows, 4, rightFirst}, Text::UseExternalTrigger, Word::ExternalTrigger, factory),
        tick({rows, 4, rightSecond}, Text::AngleCorrection, Word::AngleCorrection, Shown::Never),
        tick({rows, 5, right}, Text::ShowAllParameters, Word::ShowAllParameters, factory),
        tick({rows, 6, right}, Text::EnableDefectDetection, Word::DefectEnabled, factory),
        tick({rows, 7, right}, Text::EnableSpotDetection, Word::SpotEnabled, factory),
        tick({rows, 8, right}, Text::EnableIgnoreArea, Word::IgnoreEnabled, factory),
        tick({rows, 9, right}, Text::EnablePositionArea, Word::PositionEnabled, factory),
        tick({rows, 10, right}, Text::EnableBlackArea, Word::BlackAreaEnabled, factory),
        tick({rows, 11, right}, Text::EnableWhiteArea, Word::WhiteAreaEnabled, factory),
        tick({rows, 12, right}, Text::EnableSimilarity, Word::SimilarityEnabled, factory),
    };
}

// Pairs with ioCombo of the same row. On the large screen the caption ends at 430 and the box runs
// from 755 to 885, the end of the left column.
Place ioCaption(int row)
{
    return {Rows::IoChoices, row, {{30, 400}, {30, 200}}};
}

Place ioCombo(int row)
{
    return {Rows::IoChoices, row, {{755, 130}, {255, 85}}};
}

Table ioFields()
{
    // The choices take rows 0 and 1 of IoChoices. contactTypes goes on from row 2, so its firstRow
    // has to move if a choice is added here.
    return {
        number(Rows::IoTimes, 0, Text::InputTimeout, Word::InputTimeout, {0, 10000, Unit::Seconds}),
        number(Rows::IoTimes, 1, Text::EjectorPulse, Word::EjectorPulse, {0, 1000, Unit::TenthsOfSeconds}),
        number(Rows::IoTimes, 2, Text::ClampPulse, Word::ClampPulse, {0, 1000, Unit::TenthsOfSeconds}),
        number(Rows::IoTimes, 3, Text::PreCut, Word::PreCut, {0, 100, Unit::TenthsOfSeconds}),
        number(Rows::IoTimes, 4, Text::DebounceTime, Word::Debounce, {0, 100, Unit::TenthsOfSeconds}),

        painted(Kind::Caption, ioCaption(0), Text::Input4Use),
        choice(ioCombo(0), Word::SpareInputUse,
               labels({Text::PaddedReserve, Text::PaddedMouldOpen, Text::PaddedSafetyDoor, Text::PaddedEjectorBack})),
        painted(Kind::Caption, ioCaption(1), Text::Output4Use),
        choice(ioCombo(1), Word::ReserveOutputUse,
               labels({Text::PaddedReserve, Text::PaddedClamp, Text::PaddedEjector, Text::PaddedAlarm})),
    };
}

Table contactTypes(bool multi)
{
    constexpr int firstRow = 2;
    const QStringList contacts = labels({Text::ContactBreak, Text::ContactClose});
    const QStringList captions = labels(
        {Text::Output1InitialState, Text::Output2InitialState, Text::AlarmInitialState, Text::Output4InitialState});
    Table table;
    // Without multi-detection the outputs from FirstCavity on are not made at all. The words for
    // the contact types must follow one another in the order of the outputs.
    for (int output = 0; output < (multi ? Output::Count : Output::FirstCavity); ++output) {
        // The first four outputs have captions of their own; a later one is numbered from 1, so
        // index 4 reads as output 5.
        const QString name = captions.value(output, label(Text::OutputInitialState).arg(output + 1));
        // Filled in directly because painted takes a row of texts, and this name may already have
        // its number put in.
        Control caption{Kind::Caption, ioCaption(firstRow + output), name, Shown::Factory};
        Control combo = choice(ioCombo(firstRow + output), Word::ContactType + output, contacts, Shown::Factory);
        // A cavity output needs as many detections as its index, so one at index 5 needs 5.
        // Caption and box get the same number, or one would stand without the other.
        if (output >= Output::FirstCavity)
            caption.detectionsNeeded = combo.detectionsNeeded = output;
        table.insert(table.end(), {caption, combo});
    }
    return table;
}

Table ioSwitches()
{
    constexpr Rows rows = Rows::IoSwitches;
    const QStringList ports{"  COM1", "  COM2", "  COM3", "  COM4", "  COM5", "  COM6", "  COM7", "  COM8"};
    const QStringList functions = labels({Text::MachineStandard, Text::MachineTwoColour, Text::MachineTurntable,
                                          Text::MachineAutoParts, Text::MachineMultiDetection});
    const QStringList sides = labels({Text::IoLeftMould, Text::IoRightMould, Text::AllMoulds});
    // SidesInUse and CustomIo occupy the same place in row 2, so their conditions must not hold
    // together. In rows 0, 2 and 3 the switch stops at beforeEnd to leave room for the control at
    // the row's end; row 1 has just that control.
    return {
        tick({rows, 0, beforeEnd}, Text::NoClampWhenStopped, Word::CutClampWhenStopped),
        choice({rows, 0, rowEnd}, Word::IoPort, ports, Shown::Factory),
        choice({rows, 1, rowEnd}, Word::FunctionChosen, functions),
        tick({rows, 2, beforeEnd}, Text::CutEjectorWhenClamping, Word::CutEjectorWhenClamping),
        choice({rows, 2, rowEnd}, Word::SidesInUse, sides, Shown::TwoSidedChosen),
        button({rows, 2, rowEnd}, Text::CustomIo, Role::CustomIo, Shown::MultiDetectionChosen),
        tick({rows, 3, beforeEnd}, Text::NoEjectorControl, Word::NoEjectorControl),
        button({rows, 3, rowEnd}, Text::IoName, Role::IoNames, Shown::MultiDetectionChosen),
        tick({rows, 4, right}, Text::EjectorPulseOnProductNg, Word::CavityOutputs),
        tick({rows, 5, right}, Text::OkNgPulses, Word::PulseMode),
        tick({rows, 6, right}, Text::TimedClampCut, Word::TimedClampCut),
        tick({rows, 7, right}, Text::TimedEjectorCut, Word::TimedEjectorCut),
        tick({rows, 8, right}, Text::SafetyDoorTriggers, Word::DoorTriggersDetection),
        tick({rows, 9, right}, Text::SafetyDoorClearsAlarm, Word::ReleaseNeedsDoor),
        tick({rows, 10, right}, Text::CutEjectorOnProductAlarm, Word::CutEjectorOnlyOnAlarm),
        tick({rows, 11, right}, Text::CutClampOnMouldAlarm, Word::CutClampOnlyOnAlarm),
    };
}

Table advancedLeft()
{
    // Four columns share the width of left: 30 to 280, 297 to 447, 575 to 725 and 735 to 885 on
    // the large screen. The wide gap sets the group controls apart from the other buttons.
    constexpr Column group{{30, 250}, {30, 95}};
    constexpr Column groupActions{{297, 150}, {129, 58}};
    constexpr Column firstActions{{575, 150}, {196, 70}};
    constexpr Column secondActions{{735, 150}, {270, 70}};
    constexpr Rows buttons = Rows::AdvancedButtons;
    constexpr Rows fields = Rows::AdvancedFields;
    // GroupActions looks up GroupName as an Edit and GroupList as a ComboBox, so the kinds given
    // here must fit that. ScreenOffTime starts at 30, and its flag lets 0 stand for off;
    // AutoLogoutTime has 0 within its range.
    return {
        painted(Kind::Heading, {Rows::AdvancedHeading, 0, left}, Text::ParameterGroup),
        button({buttons, 0, firstActions}, Text::ExportData, Role::Export),
        button({buttons, 1, firstActions}, Text::UpdateProgram, Role::Update),
        button({buttons, 2, firstActions}, Text::ModifyTime, Role::ModifyTime),
        button({buttons, 0, secondActions}, Text::OperationRecord, Role::Records),
        button({buttons, 1, secondActions}, Text::Exit, Role::Exit),
        button({buttons, 2, secondActions}, Text::CalibrateTouchScreen, Role::Calibrate),

        wordless(Kind::NameEntry, {buttons, 0, group}, Role::GroupName),
        button({buttons, 0, groupActions}, Text::Backup, Role::GroupBackup),
        wordless(Kind::Choice, {buttons, 1, group}, Role::GroupList),
        button({buttons, 1, groupActions}, Text::Restore, Role::GroupRestore),
        button({buttons, 2, groupActions}, Text::Delete, Role::GroupDelete),

        number(fields, 0, Text::Offset, Word::MaxOffset, {1, 8000}, Shown::LargeScreen),
        number(fields, 1, Text::Amplify, Word::Amplification, {0, 4}),
        number(fields, 2, Text::MinSpot, Word::MinSpot, {1, 20}),
        number(fields, 3, Text::Angle, Word::RotationRange, {0, 180}),
        number(fields, 4, Text::ScreenOff, Word::ScreenOffTime, {30, 9999, Unit::Seconds, /*zeroIsOff*/ true}),
        number(fields, 5, Text::AutoLogout, Word::AutoLogoutTime, {0, 1000, Unit::Seconds}),
        number(fields, 6, Text::TemplateCount, Word::TemplateCount, {1, 100}),
        number(fields, 7, Text::NgRecordCount, Word::NgPicturesKept, {0, 500}),
        number(fields, 8, Text::OkRecordCount, Word::OkPicturesKept, {0, 500}),
    };
}

Table advancedRight()
{
    constexpr Rows rows = Rows::AdvancedSwitches;
    // The password controls share one row. The button takes rowEnd on the large screen, but starts
    // at 627 instead of 593 on the small one, because the second entry ends at 621 there.
    // SaveTestImages is a switch with a role instead of a word, so it is not tied to a parameter.
    return {
        painted(Kind::Heading, {Rows::AdvancedHeading, 0, right}, Text::PasswordSettings),
        painted(Kind::Caption, {Rows::Password, 0, {{930, 100}, {380, 50}}}, Text::NewPassword),
        wordless(Kind::PasswordEntry, {Rows::Password, 0, {{1030, 215}, {430, 66}}}, Role::NewPassword),
        painted(Kind::Caption, {Rows::Password, 0, {{1265, 125}, {503, 52}}}, Text::ConfirmPassword),
        wordless(Kind::PasswordEntry, {Rows::Password, 0, {{1390, 215}, {555, 66}}}, Role::RepeatedPassword),
        button({Rows::Password, 0, {rowEnd.large, {627, 66}}}, Text::ChangePassword, Role::ChangePassword),

        tick({rows, 0, right}, Text::ShowFactoryParameters, Word::ShowFactoryParameters),
        tick({rows, 1, beforeEnd}, Text::ShowManualSnapshot, Word::ShowManualSnapshot),
        button({rows, 1, rowEnd}, Text::FactoryReset, Role::FactoryReset),
        tick({rows, 2, rightFirst}, Text::AutoGenerateArea, Word::AutoGenerateRegion),
        tick({rows, 2, rightSecond}, Text::EnableStatistics, Word::Statistics),
        tick({rows, 3, rightFirst}, Text::SaveProductOkRecord, Word::KeepProductOkPictures),
        tick({rows, 3, rightSecond}, Text::ShowMouldNumber, Word::ShowCavityNumbers),
        tick({rows, 4, rightFirst}, Text::ProtectSkipDetection, Word::ProtectDontDetect),
        tick({rows, 4, rightSecond}, Text::UseLog, Word::UseLog),
        tick({rows, 5, rightFirst}, Text::ProtectAddTemplate, Word::ProtectAddTemplate),
        tick({rows, 5, rightSecond}, Text::TemperatureWaveform, Word::TemperatureWaveform),
        tick({rows, 6, right}, Text::ProtectIgnoreAlarmPoint, Word::ProtectIgnorePoint),
        tick({rows, 7, right}, Text::ProtectStopDetection, Word::ProtectStopDetection),
        wordless(Kind::Switch, {rows, 8, right}, Role::SaveTestImages, label(Text::SaveTestImages)),
        tick({rows, 9, right}, Text::NgImage, Word::TemplateIsNg),
        tick({rows, 10, right}, Text::ShowRegionsLive, Word::ShowRegionsLive),
    };
}

Table navigation()
{
    const auto at = [](int index, Text name, Role role) {
        // The buttons are a fixed step apart: index 5 gives 45 + 1500 = 1545 to 1755 on the large
        // screen, and 10 + 575 = 585 to 695 on the small one, where the gap between two is just 5.
        const Column column{{45 + 300 * index, 210}, {10 + 115 * index, 110}};
        return button({Rows::Navigation, 0, column}, name, role, Shown::FullDisplay);
    };
    return {
        at(0, Text::SystemParametersPage, Role::ToSystem), at(1, Text::CameraParameters, Role::ToCamera),
        at(2, Text::NetworkParameters, Role::ToNetwork),   at(3, Text::InputOutput, Role::ToIo),
        at(4, Text::AdvancedParameters, Role::ToAdvanced), at(5, Text::Confirm, Role::Confirm),
    };
}

} // namespace

std::vector<Control> controlTable(const WizardPara& inForce)
{
    const bool multi = inForce.isMultiDetection();
    Table table;
    // The order of the blocks is that of the controls in the result; where a control stands comes
    // from its Place.
    for (const Table& block :
         {delays(multi), systemFields(inForce), systemSwitches(multi), cameraFields(), cameraSwitches(), ioFields(),
          contactTypes(multi), ioSwitches(), advancedLeft(), advancedRight(), navigation()})
        table.insert(table.end(), block.begin(), block.end());
    return table;
}

QString lastRedetectionLabel(int detectionCount)
{
    // A count of 3 gives Step1 + 2, whose text fills the placeholder, so the step texts must stay
    // consecutive. The count has to be at least 1, as 0 would reach the row before Step1.
    return text(Text::RedetectStep).arg(text(Text::Step1 + (detectionCount - 1)));
}
