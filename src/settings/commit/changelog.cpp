/*
 * Compares two sets of parameters and puts what differs into one line of text, with a clause for
 * each difference found. Tables say which words are compared, what they are called and how their
 * change is phrased, and describeChanges() walks them in a fixed order with the password at the
 * end. A word that stands in none of the tables can change without a trace in the line. If nothing
 * differs, the line consists of its opening text alone.
 */
#include "settings/commit/changelog.h"

#include "core/io/terminals.h"
#include "core/texts.h"
#include "core/wizardpara.h"

namespace {

// How a change is phrased. Value, Delay and Redetections give the old and the new number, each in
// its own sentence, while the other forms name just the new state.
enum class Form { Value, Delay, Redetections, Switch, MotionCorrection, ClampRule };

// A parameter held in a single word. The label becomes the subject of the sentence that the form
// selects.
struct Clause {
    Word word;
    Form form;
    Text label;
};

// A parameter with one word per camera, which must follow each other from firstWord on in camera
// order. It brings its own sentence, whose subject is the camera's number instead of a label.
struct CameraClause {
    Word firstWord;
    Text sentence;
};

// The three tables stand in the order of the line.
constexpr Clause systemClauses[] = {
    {Word::Delay + productDetection, Form::Delay, Text::Product},
    {Word::Delay + mouldDetection, Form::Delay, Text::Mould},
    {Word::MouldRedetections, Form::Redetections, Text::Mould},
    {Word::FilterSize, Form::Value, Text::FilterSize},
    {Word::AlarmArea, Form::Value, Text::AlarmArea},
    {Word::SemiAutomatic, Form::Switch, Text::SemiAutomatic},
    {Word::ProductDetection, Form::Switch, Text::EnableProductDetection},
    {Word::MotionCorrection, Form::MotionCorrection, Text::MotionCorrection},
    {Word::SharedParameters, Form::Switch, Text::SameParameters},
    {Word::TemplateAutoUpdate, Form::Switch, Text::TemplateAutoUpdate},
};

// Each entry covers the cameras up to maxCameras, so the table holds the word of the first camera
// alone.
constexpr CameraClause cameraClauses[] = {
    {Word::Exposure, Text::ExposureChanged},
    {Word::Gain, Text::GainChanged},
    {Word::Sharpness, Text::ClarityChanged},
    {Word::Contrast, Text::ContrastChanged},
    {Word::Gamma, Text::GammaChanged},
    {Word::Distance, Text::DistanceChanged},
    {Word::TemperatureRange, Text::ReflectedTemperatureChanged},
};

// A new parameter needs an entry to be reported, and its position here sets its place in the line.
// With Form::Value a switch would read as a change from 0 to 1. Labels may repeat: Text::Mould
// also names a delay and a number of redetections above, and the sentence tells them apart.
constexpr Clause furtherClauses[] = {
    {Word::AcquisitionSpeed, Form::Value, Text::AcquisitionSpeed},
    {Word::ColourCamera, Form::Switch, Text::ColourCamera},
    {Word::GreyChannel, Form::Switch, Text::GrayChannel},
    {Word::AutoExposure, Form::Switch, Text::AutoExposure},
    {Word::MatchBrightness, Form::Switch, Text::MatchTemplateBrightness},
    {Word::AutoShading, Form::Switch, Text::AutoShading},
    {Word::NoLensOptimisation, Form::Switch, Text::NoLensOptimisation},
    {Word::ExternalTrigger, Form::Switch, Text::UseExternalTrigger},
    {Word::DefectEnabled, Form::Switch, Text::EnableDefectDetection},
    {Word::SpotEnabled, Form::Switch, Text::EnableSpotDetection},
    {Word::IgnoreEnabled, Form::Switch, Text::EnableIgnoreArea},
    {Word::PositionEnabled, Form::Switch, Text::EnablePositionArea},
    {Word::AngleCorrection, Form::Switch, Text::AngleCorrection},
    {Word::ShowAllParameters, Form::Switch, Text::ShowAllParameters},
    {Word::BlackAreaEnabled, Form::Switch, Text::EnableBlackArea},
    {Word::WhiteAreaEnabled, Form::Switch, Text::EnableWhiteArea},
    {Word::WhiteCountEnabled, Form::Switch, Text::EnableWhiteCount},
    {Word::SimilarityEnabled, Form::Switch, Text::EnableSimilarity},
    {Word::TemperatureEnabled, Form::Switch, Text::TemperatureAlarm},
    {Word::IoPort, Form::Value, Text::IoPort},
    {Word::InputTimeout, Form::Value, Text::InputTimeout},
    {Word::PreCut, Form::Value, Text::PreCut},
    {Word::EjectorPulse, Form::Value, Text::EjectorPulse},
    {Word::ClampPulse, Form::Value, Text::ClampPulse},
    {Word::SpareInputUse, Form::Value, Text::Input4Use},
    {Word::ReserveOutputUse, Form::Value, Text::Output4Use},
    {Word::ContactType + Output::Clamp, Form::Value, Text::Output1InitialState},
    {Word::ContactType + Output::Ejector, Form::Value, Text::Output2InitialState},
    {Word::ContactType + Output::Alarm, Form::Value, Text::AlarmInitialState},
    {Word::ContactType + Output::Reserve, Form::Value, Text::Output4InitialState},
    {Word::SidesInUse, Form::Value, Text::Mould},
    {Word::CutEjectorWhenClamping, Form::Switch, Text::CutEjectorWhenClamping},
    {Word::CutClampWhenStopped, Form::ClampRule, Text::NoClampWhenStopped},
    {Word::NoEjectorControl, Form::Switch, Text::NoEjectorControl},
    {Word::CavityOutputs, Form::Switch, Text::EjectorPulseOnProductNg},
    {Word::TimedClampCut, Form::Switch, Text::TimedClampCut},
    {Word::ReleaseNeedsDoor, Form::Switch, Text::SafetyDoorClearsAlarm},
    {Word::DoorTriggersDetection, Form::Switch, Text::SafetyDoorTriggers},
    {Word::PulseMode, Form::Switch, Text::OkNgPulses},
    {Word::TemplateCount, Form::Value, Text::TemplateCount},
    {Word::NgPicturesKept, Form::Value, Text::NgRecordCount},
    {Word::OkPicturesKept, Form::Value, Text::OkRecordCount},
    {Word::Amplification, Form::Value, Text::Amplify},
    {Word::AutoLogoutTime, Form::Value, Text::AutoLogout},
    {Word::MaxOffset, Form::Value, Text::Offset},
    {Word::ScreenOffTime, Form::Value, Text::ScreenOff},
    {Word::MinSpot, Form::Value, Text::MinSpot},
    {Word::RotationRange, Form::Value, Text::Angle},
    {Word::ProtectDontDetect, Form::Switch, Text::ProtectSkipDetection},
    {Word::ProtectAddTemplate, Form::Switch, Text::ProtectAddTemplate},
    {Word::ProtectIgnorePoint, Form::Switch, Text::ProtectIgnoreAlarmPoint},
    {Word::AutoGenerateRegion, Form::Switch, Text::AutoGenerateArea},
    {Word::KeepProductOkPictures, Form::Switch, Text::SaveProductOkRecord},
    {Word::PasswordProtection, Form::Switch, Text::EnablePassword},
};

// The sentence needs three places: %1 for the subject, %2 for the old number and %3 for the new
// one. They are filled in a single call, so a percent sign followed by a digit in the subject is
// not taken for another place.
QString fromTo(Text sentence, const QString& subject, int from, int to)
{
    return text(sentence).arg(subject, QString::number(from), QString::number(to));
}

QString switchedTo(const QString& subject, Text state)
{
    // The state is joined on behind the sentence and has no place inside it, so the text has to
    // read well with the state as its last word.
    return text(Text::SwitchChanged).arg(subject) + text(state);
}

QString describe(const Clause& clause, int from, int to)
{
    // An empty clause adds nothing to the line, so the caller can append the result without a
    // test.
    if (from == to)
        return {};

    const QString& label = text(clause.label);
    switch (clause.form) {
    case Form::Value: return fromTo(Text::ValueChanged, label, from, to);
    case Form::Delay: return fromTo(Text::DelayChanged, label, from, to);
    case Form::Redetections: return fromTo(Text::RedetectTimesChanged, label, from, to);
    // The new value alone decides the wording. A change from 1 to 2 is still reported, and reads
    // as active.
    case Form::Switch: return switchedTo(label, to != 0 ? Text::Active : Text::Inactive);
    // Motion correction counts as on at one particular value, so any other value reads as
    // inactive.
    case Form::MotionCorrection: return switchedTo(label, to == motionCorrectionOn ? Text::Active : Text::Inactive);
    // Tested like a switch, but worded as a rule: nonzero prohibits clamping and 0 allows it.
    case Form::ClampRule: return switchedTo(label, to != 0 ? Text::ProhibitClamp : Text::AllowClamp);
    }
    // The switch handles each Form, so this line serves just a value outside the enumeration.
    return {};
}

QString describeCamera(int camera, const WizardPara& before, const WizardPara& after)
{
    QString clauses;
    for (const CameraClause& clause : cameraClauses) {
        // For the camera with index 2, Word::Exposure + 2 is compared, and the clause speaks of
        // camera 3.
        const Word word = clause.firstWord + camera;
        if (before[word] != after[word])
            clauses += fromTo(clause.sentence, QString::number(camera + 1), before[word], after[word]);
    }
    return clauses;
}

} // namespace

QString describeChanges(const WizardPara& before, const WizardPara& after)
{
    QString line = text(Text::LogSystemParameters);
    // The clauses are joined without a separator, so whatever parts them has to come from the
    // texts.
    for (const Clause& clause : systemClauses)
        line += describe(clause, before[clause.word], after[clause.word]);
    // Runs to maxCameras and not to the number of cameras in use, so a changed word of an unused
    // camera is reported too. The changes of one camera stay together, as the camera is the outer
    // loop.
    for (int camera = 0; camera < maxCameras; ++camera)
        line += describeCamera(camera, before, after);
    for (const Clause& clause : furtherClauses)
        line += describe(clause, before[clause.word], after[clause.word]);
    // The password is not among the compared words and needs its own test. The clause says that it
    // changed and gives neither the old nor the new one, which keeps both out of the log.
    if (before.storedPassword() != after.storedPassword())
        line += text(Text::PasswordChanged);
    return line;
}
