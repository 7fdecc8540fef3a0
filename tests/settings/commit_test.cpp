/*
 * Edits the settings on their screen, ends the edit with Yes, No or an interruption, and checks
 * which record and which camera values hold afterwards. para is the record in force and editCopy
 * the one being edited. Image settings reach the cameras during the edit, so a refusal has to take
 * them back there too, while other changes wait for the commit, and some functions even for a
 * restart. Most tests tap their way through the screen; three fill *gpWParaBak and call apply
 * directly, two of them to see the outputs at the moment the pulse mode changes.
 */
#include "core/globals.h"
#include "core/io/controlport.h"
#include "core/io/iothread.h"
#include "core/programfolder.h"
#include "settings/commit/changelog.h"
#include "settings/commit/settingscommit.h"
#include "settings/settingsfixture.h"
#include "uikit/boxes/choosebox.h"
#include "uikit/controls/combobox.h"
#include "uikit/controls/editbox.h"
#include "uikit/controls/editparam.h"

#include <QDir>
#include <QJsonValue>

namespace {

class Commit : public SettingsFixture {
protected:
    // The camera holds microseconds, while the screen and the record hold milliseconds.
    double exposureMs(int camera) const { return cameras[camera].setting("ExposureTime").toDouble() / 1000; }

    void chooseFunction(SystemFunction function)
    {
        goTo(Page::Io);
        // The value of the enum serves as index, so the combo box must list the functions in the
        // order of the enum.
        finger::choose(screen->pages().find<ComboBox>(Word::FunctionChosen), static_cast<int>(function));
    }
};

TEST_F(Commit, ChangeLogWordsEachKindOfClauseInItsOrder)
{
    // The words are set in an order other than that of the expected text, so the order of the
    // clauses comes from describeChanges and not from the edits.
    WizardPara after = para;
    after[Word::CutClampWhenStopped] = 1;
    after[Word::AcquisitionSpeed] = 20;
    // Offsets count cameras from zero and the text counts them from one: Gain + 1 is camera 2.
    after[Word::Gain + 1] = 40;
    after[Word::MotionCorrection] = motionCorrectionOff;
    after[Word::SemiAutomatic] = 1;
    after[Word::Delay + mouldDetection] = 7;
    after[Word::Debounce] = 9; // Has no clause.
    EXPECT_EQ(describeChanges(para, after), "Modify the system parameters"
                                            ", The time delay for detection Moldis changed from 15 to 7"
                                            ", Semiauto is changed to active"
                                            ", Motion correcte is changed to deactive"
                                            ", The gain of camera 2 is changed from 8 to 40"
                                            ", Speed is changed from 12 to 20"
                                            ", Stop clamping when stopping detection is changed to Prohibit to clamp");
}

TEST_F(Commit, WithoutAChangedWordNothingIsAskedOrLogged)
{
    start();
    goTo(Page::Advanced);
    tap(Text::SaveTestImages);
    tap(Text::Confirm);
    EXPECT_TRUE(screen->isHidden());
    // This switch belongs to the state of the cycle and not to the record. It takes effect
    // although the record is unchanged and the question is left out.
    EXPECT_TRUE(state.cycle.saveTestImages);
    EXPECT_EQ(user.questions + logged, QStringList());
}

TEST_F(Commit, ImageSettingsActAtOnceAndNoTakesEverythingBack)
{
    start(3);
    const WizardPara before = para;
    const QByteArray fileBefore = fileContent("PARAM.db");
    open();
    finger::type(field(Text::FilterSize), "9");
    goTo(Page::Camera);
    tap(Text::SwitchCamera);
    finger::type(field(Text::Exposure), "55");
    tap(Text::SwitchCamera);
    // The third camera is on view here, and its 30 shows that the 55 went to the second camera
    // alone.
    EXPECT_EQ(field(Text::Exposure)->value(), 30);
    EXPECT_EQ(std::tuple(exposureMs(0), exposureMs(1), exposureMs(2)), std::tuple(30, 55, 30));
    tap(Text::SwitchCamera);
    // The third switch goes from the last camera round to the first.
    EXPECT_EQ(calls, QStringList({"ChangeCammer 1", "ChangeCammer 2", "ChangeCammer 0"}));

    // Still being typed when the screen is confirmed.
    finger::tap(field(Text::Exposure)->field());
    // The 44 has been typed but not entered when the screen is accepted. After the No it must have
    // left no trace in the camera or in either record.
    finger::tapKeys("44");
    user.willAnswer({Answer::No});
    screen->accept();
    EXPECT_EQ(std::tuple(exposureMs(0), exposureMs(1)), std::tuple(30, 30));
    EXPECT_EQ(para, before);
    EXPECT_EQ(editCopy, before);
    EXPECT_EQ(fileContent("PARAM.db"), fileBefore);
    EXPECT_EQ(logged, QStringList());
}

TEST_F(Commit, RestoreTakesTheDefaultsOfTheCurrentCameraOnly)
{
    preset({{Word::Exposure, 77}, {Word::Exposure + 1, 77}});
    start(2);
    goTo(Page::Camera);
    // The first No leaves the edited record as it was. The Yes then resets the camera on view, and
    // the 77 of the second camera stays.
    user.willAnswer({Answer::No, Answer::Yes});
    tap(Text::RestoreDefaults);
    EXPECT_EQ(editCopy, para);
    tap(Text::RestoreDefaults);
    EXPECT_NE(editCopy[Word::Exposure], 77);
    EXPECT_EQ(field(Text::Exposure)->value(), editCopy[Word::Exposure]);
    EXPECT_EQ(editCopy[Word::Exposure + 1], 77);
}

TEST_F(Commit, NeedsAnAlgorithmAndDropsTheAdvancedLevelEvenSo)
{
    preset({{Word::ShowFactoryParameters, 1}, {Word::PasswordProtection, 1}});
    start();
    state.access = AccessLevel::Advanced;
    goTo(Page::Camera);
    // This takes away the one algorithm in use, so the commit is refused: the screen stays open,
    // and the record in force still has the detection on.
    tap(Text::EnableDefectDetection);
    tap(Text::Confirm);
    EXPECT_EQ(user.messages, QStringList{text(Text::NoAlgorithmEnabled)});
    EXPECT_TRUE(screen->isVisible());
    EXPECT_TRUE(para.isOn(Word::DefectEnabled));
    // The access level falls back even though nothing was committed.
    EXPECT_EQ(state.access, AccessLevel::Primary);

    tap(Text::EnableSpotDetection);
    confirm();
    EXPECT_TRUE(stored().isOn(Word::ShowAllParameters));
}

TEST_F(Commit, TellsOfAFailedSaveAndOfWhatWaitsForARestart)
{
    preset({{Word::ShowFactoryParameters, 1}});
    start();
    goTo(Page::Advanced);
    field(Text::TemplateCount)->AddOne();
    tap(Text::ShowManualSnapshot);
    goTo(Page::Camera);
    tap(Text::ColourCamera);
    tap(Text::UseExternalTrigger);
    // Read after the taps and before the commit, so the difference found below is the work of the
    // commit.
    const QJsonValue freeRunning = cameras[0].setting("TriggerMode");
    chooseFunction(SystemFunction::MultiDetection);
    {
        // The disk is full for the length of this block, which is just the commit.
        const FullDisk full;
        confirm();
    }
    // The failed save is told first, and it does not keep the commit from going on to the other
    // messages.
    EXPECT_EQ(user.messages, QStringList({text(Text::ParametersNotSaved), text(Text::ImageLimitsNeedRestart),
                                          text(Text::HardwareChangesNeedRestart), text(Text::ParametersNeedRestart)}));
    // The function waits for the restart, while the colour camera and the trigger are in force at
    // once, failed save or not.
    EXPECT_EQ(para.function(), SystemFunction::Standard);
    EXPECT_TRUE(para.isOn(Word::ColourCamera));
    EXPECT_NE(cameras[0].setting("TriggerMode"), freeRunning);
    EXPECT_EQ(calls, QStringList{"refreshSideMenu"});
}

// Only the function waits for the restart: the sides in use take effect at once, with the detections that they enable,
// or the cycle would start on a side whose detections are off and judge nothing.
TEST_F(Commit, WhatComesWithAFunctionThatWaitsForARestartTakesEffectWhole)
{
    presetFunction(SystemFunction::Turntable);
    start();
    *gpWParaBak = para;
    (*gpWParaBak)[Word::SidesInUse] = static_cast<int>(MouldSides::Right);
    (*gpWParaBak)[Word::FunctionChosen] = static_cast<int>(SystemFunction::MultiDetection);
    SettingsCommit commit(*this);
    (void)commit.apply();
    // The right side works with the detection two above mouldDetection. That one has to come on in
    // the same commit in which mouldDetection goes off.
    EXPECT_EQ(para.function(), SystemFunction::Turntable);
    EXPECT_FALSE(para.isEnabled(mouldDetection));
    EXPECT_TRUE(para.isEnabled(mouldDetection + 2));
}

// Out of pulse mode the outputs are permissions, and an OK pulse that is on would let the mould close.
TEST_F(Commit, EndingPulseModeCutsTheClampAtOnce)
{
    preset({{Word::PulseMode, 1}, {Word::ContactType + Output::Clamp, 0}, {Word::ContactType + Output::Ejector, 0}});
    start();
    ControlPort port;
    // The commit reaches the outputs through this pointer. The port is local to the test, so the
    // pointer is cleared again before the port is gone.
    gpControlIO = &port;
    port.IOSetOut(Output::Ejector, true);
    port.IOFlashOut();

    *gpWParaBak = para;
    (*gpWParaBak)[Word::PulseMode] = 0;
    SettingsCommit commit(*this);
    (void)commit.apply();
    gpControlIO = nullptr;
    // The word of outputs is shared, so it is read under its mutex.
    const std::lock_guard lock(pMutexIO);
    // A set bit means that the output is cut, so the mould may not close.
    EXPECT_EQ(gDataOut & (1 << Output::Clamp), 1 << Output::Clamp);
}

// In pulse mode a cut ejector with the clamp permitted is the OK pulse, which would let the machine go on unjudged.
TEST_F(Commit, BeginningPulseModeOpensTheTerminalsAtOnce)
{
    preset({{Word::PulseMode, 0},
            {Word::ContactType + Output::Clamp, 0},
            {Word::ContactType + Output::Ejector, 0},
            {Word::ContactType + Output::Alarm, 0}});
    start();
    ControlPort port;
    gpControlIO = &port;
    port.IOSetOut(Output::Ejector, true);
    port.IOFlashOut();

    *gpWParaBak = para;
    (*gpWParaBak)[Word::PulseMode] = 1;
    SettingsCommit commit(*this);
    (void)commit.apply();
    gpControlIO = nullptr;
    const std::lock_guard lock(pMutexIO);
    // The mask takes the three lowest outputs together. None may stay set, as a single one left
    // over could make up a pulse.
    EXPECT_EQ(gDataOut & 0b111, 0);
}

TEST_F(Commit, TheCamerasFollowTheRecordInForceWhenAnAlarmClosesTheScreen)
{
    start();
    goTo(Page::Camera);
    field(Text::Exposure)->setValue(55);
    // Runs in place of the user while the question is open. Hiding the screen puts the camera back
    // to 30, the value in force. The acceptance that follows makes 55 the value in force, and the
    // camera has to follow once more.
    user.willHandle<ChooseBox>([&](ChooseBox& box) {
        screen->hide();
        EXPECT_EQ(exposureMs(0), 30);
        box.accept();
    });
    tap(Text::Confirm);
    EXPECT_EQ(exposureMs(0), 55);
}

TEST_F(Commit, AnotherFunctionWorksAtOnceWithTheRegionsAndTemplatesOfItsDetections)
{
    constexpr int rightMould = 3;
    // One even grey picture serves as the template and as the view of an empty mould.
    const cv::Mat empty(120, 160, CV_8UC1, cv::Scalar(100));
    QDir().mkpath(templateFolder(0, rightMould));
    // Without a given stride QImage expects lines padded to four bytes. 160 is a multiple of four,
    // so the matrix fits as it is; another width might not.
    ASSERT_TRUE(QImage(empty.data, 160, 120, QImage::Format_Grayscale8).save(templateFile(0, rightMould, 0)));
    preset({{Word::SidesInUse, static_cast<int>(MouldSides::Right)}, {Word::MotionCorrection, motionCorrectionOff}});
    start();
    StationData& data = station(0).data();
    Region defect(ClustomRect(QRect(0, 0, gShowW, gShowH)), data.imageSize);
    defect.p1 = 3;
    defect.p2 = 25;
    defect.p3 = 100;
    // The region is given to mouldDetection alone, so that one found under rightMould later must
    // have been carried over.
    data.liveStore.regions[mouldDetection] = {defect};

    open();
    tap(Text::SameParameters);
    chooseFunction(SystemFunction::TwoColor);
    confirm();
    EXPECT_EQ(user.messages, QStringList{text(Text::ParametersNeedRestart)}) << "the machine is to be set up for it";
    // Unlike MultiDetection in the test further up, this function is in force at once in spite of
    // the message.
    EXPECT_EQ(para.function(), SystemFunction::TwoColor);
    // Reads the regions back from the file, which shows that they were stored and not just changed
    // in memory.
    CammerSingleton saved(0);
    ASSERT_TRUE(saved.LoadDatafromFile(data.imageSize));
    EXPECT_EQ(saved.regionCount(rightMould), 1);

    for (bool stuckPart : {false, true}) {
        // A copy, or the square painted below would stay in the empty picture.
        data.working = empty.clone();
        if (stuckPart)
            data.working(cv::Rect(50, 40, 40, 40)) = 250;
        // Clears the verdict of the round before, so that ok comes from this inspection.
        data.resetVerdicts();
        station(0).engine().inspect(rightMould);
        EXPECT_EQ(data.ok, !stuckPart);
    }
}

} // namespace
