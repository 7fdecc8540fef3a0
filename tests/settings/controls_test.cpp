// Every control, worked by finger, against the word that it is to reach in PARAM.db.
#include "settings/label.h"
#include "settings/settingsfixture.h"
#include "uikit/controls/combobox.h"
#include "uikit/controls/editbox.h"

namespace {

// The field is found by page and label, and word is where its value is stored. The limits are
// inclusive. A new row needs a min of 0 or more and a max above min, since the test enters -1 and
// max - 1.
struct FieldCase {
    Page page;
    Text label;
    Word word;
    int min;
    int max;
};

constexpr FieldCase fieldCases[] = {
    {Page::System, Text::ProductDelay, Word::Delay + 0, 0, 10000},
    {Page::System, Text::MouldDelay, Word::Delay + 1, 0, 10000},
    {Page::System, Text::RedetectMould, Word::MouldRedetections, 0, 10},
    {Page::System, Text::FilterSize, Word::FilterSize, 1, 10},
    {Page::System, Text::AlarmArea, Word::AlarmArea, 0, 1000},
    {Page::Camera, Text::Exposure, Word::Exposure, 1, 100},
    {Page::Camera, Text::Gain, Word::Gain, 0, 64},
    {Page::Camera, Text::Clarity, Word::Sharpness, 0, 100},
    {Page::Camera, Text::Contrast, Word::Contrast, 0, 200},
    {Page::Camera, Text::Gamma, Word::Gamma, 0, 250},
    {Page::Camera, Text::AcquisitionSpeed, Word::AcquisitionSpeed, 0, 32},
    {Page::Camera, Text::Distance, Word::Distance, 0, 300},
    {Page::Camera, Text::TemperatureRange, Word::TemperatureRange, 0, 2},
    {Page::Io, Text::InputTimeout, Word::InputTimeout, 0, 10000},
    {Page::Io, Text::EjectorPulse, Word::EjectorPulse, 0, 1000},
    {Page::Io, Text::ClampPulse, Word::ClampPulse, 0, 1000},
    {Page::Io, Text::PreCut, Word::PreCut, 0, 100},
    {Page::Io, Text::DebounceTime, Word::Debounce, 0, 100},
    {Page::Advanced, Text::Offset, Word::MaxOffset, 1, 8000},
    {Page::Advanced, Text::Amplify, Word::Amplification, 0, 4},
    {Page::Advanced, Text::MinSpot, Word::MinSpot, 1, 20},
    {Page::Advanced, Text::Angle, Word::RotationRange, 0, 180},
    {Page::Advanced, Text::ScreenOff, Word::ScreenOffTime, 30, 9999},
    {Page::Advanced, Text::AutoLogout, Word::AutoLogoutTime, 0, 1000},
    {Page::Advanced, Text::TemplateCount, Word::TemplateCount, 1, 100},
    {Page::Advanced, Text::NgRecordCount, Word::NgPicturesKept, 0, 500},
    {Page::Advanced, Text::OkRecordCount, Word::OkPicturesKept, 0, 500},
};

// There is no expected value here, as the test reads the first state of the box and expects the
// opposite.
struct SwitchCase {
    Page page;
    Text label;
    Word word;
};

constexpr SwitchCase switchCases[] = {
    {Page::System, Text::EnableProductDetection, Word::ProductDetection},
    {Page::System, Text::SemiAutomatic, Word::SemiAutomatic},
    {Page::System, Text::SameParameters, Word::SharedParameters},
    {Page::System, Text::MotionCorrection, Word::MotionCorrection},
    {Page::System, Text::EnablePassword, Word::PasswordProtection},
    {Page::System, Text::TemplateAutoUpdate, Word::TemplateAutoUpdate},
    {Page::Camera, Text::AutoShading, Word::AutoShading},
    {Page::Camera, Text::NoLensOptimisation, Word::NoLensOptimisation},
    {Page::Camera, Text::EnableWhiteCount, Word::WhiteCountEnabled},
    {Page::Camera, Text::ColourCamera, Word::ColourCamera},
    {Page::Camera, Text::TemperatureAlarm, Word::TemperatureEnabled},
    {Page::Camera, Text::GrayChannel, Word::GreyChannel},
    {Page::Camera, Text::MatchTemplateBrightness, Word::MatchBrightness},
    {Page::Camera, Text::UseExternalTrigger, Word::ExternalTrigger},
    {Page::Camera, Text::ShowAllParameters, Word::ShowAllParameters},
    {Page::Camera, Text::EnableDefectDetection, Word::DefectEnabled},
    {Page::Camera, Text::EnableSpotDetection, Word::SpotEnabled},
    {Page::Camera, Text::EnableIgnoreArea, Word::IgnoreEnabled},
    {Page::Camera, Text::EnablePositionArea, Word::PositionEnabled},
    {Page::Camera, Text::EnableBlackArea, Word::BlackAreaEnabled},
    {Page::Camera, Text::EnableWhiteArea, Word::WhiteAreaEnabled},
    {Page::Camera, Text::EnableSimilarity, Word::SimilarityEnabled},
    {Page::Io, Text::NoClampWhenStopped, Word::CutClampWhenStopped},
    {Page::Io, Text::CutEjectorWhenClamping, Word::CutEjectorWhenClamping},
    {Page::Io, Text::NoEjectorControl, Word::NoEjectorControl},
    {Page::Io, Text::EjectorPulseOnProductNg, Word::CavityOutputs},
    {Page::Io, Text::OkNgPulses, Word::PulseMode},
    {Page::Io, Text::TimedClampCut, Word::TimedClampCut},
    {Page::Io, Text::TimedEjectorCut, Word::TimedEjectorCut},
    {Page::Io, Text::SafetyDoorTriggers, Word::DoorTriggersDetection},
    {Page::Io, Text::SafetyDoorClearsAlarm, Word::ReleaseNeedsDoor},
    {Page::Io, Text::CutEjectorOnProductAlarm, Word::CutEjectorOnlyOnAlarm},
    {Page::Io, Text::CutClampOnMouldAlarm, Word::CutClampOnlyOnAlarm},
    {Page::Advanced, Text::ShowFactoryParameters, Word::ShowFactoryParameters},
    {Page::Advanced, Text::ShowManualSnapshot, Word::ShowManualSnapshot},
    {Page::Advanced, Text::AutoGenerateArea, Word::AutoGenerateRegion},
    {Page::Advanced, Text::EnableStatistics, Word::Statistics},
    {Page::Advanced, Text::SaveProductOkRecord, Word::KeepProductOkPictures},
    {Page::Advanced, Text::ShowMouldNumber, Word::ShowCavityNumbers},
    {Page::Advanced, Text::ProtectSkipDetection, Word::ProtectDontDetect},
    {Page::Advanced, Text::UseLog, Word::UseLog},
    {Page::Advanced, Text::ProtectAddTemplate, Word::ProtectAddTemplate},
    {Page::Advanced, Text::TemperatureWaveform, Word::TemperatureWaveform},
    {Page::Advanced, Text::ProtectIgnoreAlarmPoint, Word::ProtectIgnorePoint},
    {Page::Advanced, Text::ProtectStopDetection, Word::ProtectStopDetection},
    {Page::Advanced, Text::NgImage, Word::TemplateIsNg},
    {Page::Advanced, Text::ShowRegionsLive, Word::ShowRegionsLive},
};

class Controls : public SettingsFixture {
protected:
    // Commits, and shows the page again as the next start would.
    void restartOn(Page page)
    {
        confirm();
        // para is replaced by what the database holds, so an edit that reached memory but not the
        // file is lost here, and the checks after the restart fail.
        para = stored();
        goTo(page);
    }
};

TEST_F(Controls, EveryFieldKeepsItsRangeAndComesBackAfterARestart)
{
    // MaxOffset starts at 500, away from its maximum of 8000. The check before each commit needs a
    // word that is not at its maximum yet.
    preset({{Word::ShowFactoryParameters, 1}, {Word::MaxOffset, 500}});
    start();
    for (const FieldCase& c : fieldCases) {
        // All rows go through the same checks, so the label is what tells which row a failure
        // belongs to.
        SCOPED_TRACE(text(c.label).toStdString());
        goTo(c.page);
        // A missing field ends the whole test here, since the lines below use the pointer.
        ASSERT_TRUE(field(c.label));
        // This lies below the minimum of every row, so the field has to raise it: to 1 for
        // FilterSize, to 30 for ScreenOffTime.
        field(c.label)->setValue(-1);
        EXPECT_EQ(field(c.label)->value(), c.min);
        // One short of the maximum, so that the step up has to stop at the limit instead of
        // passing it: Gain goes from 63 to 64.
        field(c.label)->setValue(c.max - 1);
        field(c.label)->AddFive();
        // Nothing is committed yet, so para must not hold the new value. If it did, the check
        // after the restart would prove nothing about the commit.
        ASSERT_NE(para[c.word], c.max);
        restartOn(c.page);
        EXPECT_EQ(para[c.word], c.max);
        EXPECT_EQ(field(c.label)->value(), c.max);
    }
}

TEST_F(Controls, EverySwitchComesBackAfterARestart)
{
    presetFunction(SystemFunction::AutoParts);
    start();
    for (const SwitchCase& c : switchCases) {
        SCOPED_TRACE(label(c.label).toStdString());
        // These three words start at 1, so their own rows test the way from ticked to unticked.
        preset({{Word::ShowFactoryParameters, 1}, {Word::SimilarityEnabled, 1}, {Word::DefectEnabled, 1}});
        screen->hide();
        goTo(c.page);
        // The box is found once and read again after the restart, so the screen has to keep its
        // widgets through a commit and a new showing.
        QAbstractButton* box = finger::findButton(screen, label(c.label));
        ASSERT_TRUE(box);
        const bool ticked = !box->isChecked();
        const WizardPara before = para;
        finger::tap(box);
        restartOn(c.page);
        // The word has to move by one in the direction of the tick, so a box that was ticked takes
        // it from 1 to 0. Comparing with the old word also catches a box that showed the wrong
        // state at first: a word of 1 under an unticked box would have to become 2.
        EXPECT_EQ(para[c.word], before[c.word] + (ticked ? 1 : -1));
        EXPECT_EQ(box->isChecked(), ticked);
        // Puts the switch back in memory, so that one which changes what the pages show does not
        // affect the rows after it.
        para = before;
    }
}

TEST_F(Controls, EveryChoiceAndTheFurtherDelaysComeBackAfterARestart)
{
    presetFunction(SystemFunction::MultiDetection, 8);
    preset({{Word::ShowFactoryParameters, 1}});
    start();
    open();
    // Types 2 into the first delay and 9 into the eighth, so that no two steps share a value and a
    // mix-up shows. This relies on the delays being the first edit boxes shown, in the order of
    // the steps.
    for (int step = 0; step < maxDetections; ++step)
        finger::type(shown<EditBox>(screen)[step], QString::number(step + 2));
    const int eighthDelay = field(Text::Step8Delay)->value();
    // value() may count in a finer unit than the one typed, so the unit is worked out from the
    // eighth field. If a typed 9 reads as 900, one typed unit is 100 and the first word has to be
    // 200. Below 9 the division would give 0 and the comparison would mean nothing.
    ASSERT_GE(eighthDelay, 9);
    restartOn(Page::Io);
    for (int step = 0; step < maxDetections; ++step)
        EXPECT_EQ(para[Word::Delay + step], eighthDelay / 9 * (step + 2));

    QList<ComboBox*> combos = shown<ComboBox>(screen);
    // Boxes and words are paired by position: four single words, then nine contact types, thirteen
    // in all. A box added to the page needs its word here at the same place, or the size check
    // stops the test.
    std::vector<Word> words{Word::IoPort, Word::FunctionChosen, Word::SpareInputUse, Word::ReserveOutputUse};
    for (int output = 0; output < 9; ++output)
        words.push_back(Word::ContactType + output);
    ASSERT_EQ(combos.size(), words.size());
    // From the bottom up, since another function would take the further outputs away.
    for (int i = combos.size() - 1; i >= 0; --i) {
        // Picks an item other than the current one, so that each step is a real change: 1 becomes
        // 0, and anything else becomes 1.
        const int item = combos[i]->currentIndex() == 1 ? 0 : 1;
        finger::choose(combos[i], item);
        restartOn(Page::Io);
        EXPECT_EQ(para[words[i]], item) << i;
        EXPECT_EQ(combos[i]->currentIndex(), item) << i;
    }

    // The boxes are looked up again, because the function chosen in the loop may have changed
    // which of them are shown. The choice is checked through SidesInUse, a word outside the list
    // above.
    finger::choose(shown<ComboBox>(screen)[2], 0);
    confirm();
    EXPECT_EQ(stored()[Word::SidesInUse], static_cast<int>(MouldSides::Left));
}

TEST_F(Controls, NumbersAreClampedButAChoiceWithoutAnItemIsKept)
{
    // FilterSize 50 and Exposure 150 have to come down to their maxima of 10 and 100, while IoPort
    // 42 matches no item and has to survive. ScreenOffTime 0 must stay as well, although its field
    // starts at 30.
    preset({{Word::FilterSize, 50}, {Word::Exposure, 150}, {Word::IoPort, 42}, {Word::ScreenOffTime, 0}});
    start();
    // Nothing is edited between opening and confirming, so the clamping has to come from loading
    // and storing alone.
    open();
    confirm();
    EXPECT_EQ(stored()[Word::FilterSize], 10);
    EXPECT_EQ(stored()[Word::Exposure], 100);
    EXPECT_EQ(stored()[Word::IoPort], 42);
    EXPECT_EQ(stored()[Word::ScreenOffTime], 0);
}

} // namespace
