// The detection cycle, driven by inputs, time and verdicts.

#include "cameras/devices/frameexchange.h"
#include "cameras/discovery/discovery.h"
#include "cameras/station/camerastation.h"
#include "cameras/station/picturehandover.h"
#include "core/globals.h"
#include "core/io/controlport.h"
#include "core/io/iothread.h"
#include "core/programfolder.h"
#include "mainwindow/cycle/detectioncycle.h"
#include "manualclock.h"
#include "rig/foldercamera.h"
#include "rig/model/modelcamera.h"
#include "settings/commit/settingscommit.h"
#include "settings/settingshost.h"
#include "support/panelfixture.h"

#include <QDir>
#include <QRegularExpression>

#include <thread>

using namespace std::chrono_literals;

namespace {

using Settings = std::vector<std::pair<Word, int>>;

// What a commit needs of the main window, for a cycle without one.
struct CommitHost : SettingsHost {
    CommitHost(MonitorState& state, OperationLog& log, const Stations& stations, DetectionCycle& cycle)
        : state(state), log(log), stations(stations), cycle(cycle)
    {
    }

    MonitorState& monitorState() override { return state; }
    OperationLog& operationLog() override { return log; }
    CameraStation& station(int camera) override { return *stations.at(camera); }
    bool CheckRoot() override { return true; }
    void ChangeCammer() override {}
    void repaintViews() override {}
    void CountWrite() override {}
    void FLushAll() override {}
    void ChangeDetectNum(int /*count*/) override { cycle.takeDetectionCount(); }
    void refreshSideMenu() override {}
    void ResetComboChooseManualTrig() override {}

    MonitorState& state;
    OperationLog& log;
    const Stations& stations;
    DetectionCycle& cycle;
};

class Cycle : public PanelFixture, private CycleHost {
protected:
    ~Cycle() override
    {
        gisLost = false;
        FrameExchange::useClock(nullptr);
    }

    // Unless the settings say otherwise: the product after 1 s, the mould 2 s later, and no re-detection.
    void start(const Settings& settings = {})
    {
        para[Word::Delay + 0] = 10;
        para[Word::Delay + 1] = 20;
        para[Word::MouldRedetections] = 0;
        for (const auto& [word, value] : settings)
            para[word] = value;
        para.deriveWords();
        gDNum = para.detectionCount();
        for (int output = 0; output < Output::Count; ++output)
            para[Word::ContactType + output] = 0;
        // Unless a case wires one the other way round.
        for (const auto& [word, value] : settings) {
            if (word >= Word::ContactType && word < Word::ContactType + Output::Count)
                para[word] = value;
        }

        gDataIn = 0;
        gisSaveFail = {};
        gpControlIO = &port.emplace();
        openStations();
        cycle.emplace(state, stations, clock, static_cast<CycleHost&>(*this), operationLog);
        QObject::connect(&cycle->events(), &CycleEvents::redetectionRequested, [this] { cycle->redetect(); });
        if (models)
            QObject::connect(&cycle->events(), &CycleEvents::passEnded, [this] { followTriggerMode(); });
        cycle->startDetection();
        cycle->startPasses();
    }

    // As the panel starts again: a new cycle, with the record in force.
    void restart()
    {
        cycle.reset();
        cycle.emplace(state, stations, clock, static_cast<CycleHost&>(*this), operationLog);
        cycle->startDetection();
        cycle->startPasses();
    }

    // The operator confirms these changes on the settings screen.
    void commit(const Settings& settings)
    {
        *gpWParaBak = para;
        for (const auto& [word, value] : settings)
            (*gpWParaBak)[word] = value;
        CommitHost host(state, operationLog, stations, *cycle);
        (void)SettingsCommit(host).apply();
    }

    // Steps such as "+1 990ms bad -1 [clamp alarm] #1", in this order: input terminal 1 goes active, time passes, the
    // second camera sees something wrong, the input drops; then these outputs are on, and detection 1 is current.
    // "lost" has the cameras lost until they are next restarted; "stop", "start" and "restart" are the operator's.
    void play(const QString& script)
    {
        QString played;
        for (auto steps = QRegularExpression(R"(\[[^]]*]|\S+)").globalMatch(script); steps.hasNext();) {
            const QString step = steps.next().captured();
            played += step + ' ';
            if (step.startsWith('['))
                ASSERT_EQ('[' + outputs() + ']', step) << played.toStdString();
            else if (step.startsWith('#'))
                ASSERT_EQ(state.cycle.currentDetection, step.midRef(1).toInt()) << played.toStdString();
            else
                act(step);
        }
    }

    void act(const QString& step)
    {
        if ((step == "good" || step == "bad") && models) {
            scene = picture(step == "good");
            return;
        }
        if ((step == "good" || step == "bad") && source)
            return shoot(step == "good");
        if (step == "good" || step == "bad")
            return show(*stations.back(), step == "good");
        if (step == "lost") {
            gisLost = true;
            return;
        }
        if (step == "fresh") {
            ASSERT_TRUE(waitUntil(frameWaits));
            return;
        }
        if (step == "stall" || step == "flow") {
            stalled = step == "stall";
            return;
        }
        if (step == "miss") {
            missesTrigger = true;
            return;
        }
        if (step == "redetect")
            return cycle->redetect();
        if (step == "dontdetect")
            return cycle->releaseAllCameras();
        if (step == "snapshot")
            return cycle->requestSnapshot(mouldDetection);
        if (step == "stop")
            return cycle->stopDetection();
        if (step == "start")
            return cycle->startDetection();
        if (step == "restart")
            return restart();
        if (step.endsWith("ms"))
            return clock.advance(std::chrono::milliseconds(step.chopped(2).toInt()));

        const int bit = 1 << (step.midRef(1).toInt() - 1);
        {
            const std::lock_guard lock(pMutexIO);
            gDataIn = step.startsWith('+') ? gDataIn | bit : gDataIn & ~bit;
        }
        if (models && step == "+1" && !std::exchange(missesTrigger, false) && !stalled)
            camera().deliver(scene);
        clock.advance(9ms);
    }

    static QString outputs()
    {
        const QStringList names{"clamp", "ejector", "alarm", "4", "5", "6", "7", "8", "9"};
        QStringList on;
        const std::lock_guard lock(pMutexIO);
        for (int output = 0; output < names.size(); ++output) {
            if (gDataOut >> output & 1)
                on << names[output];
        }
        return on.join(' ');
    }

    static cv::Mat picture(bool good) { return {480, 640, CV_8UC1, cv::Scalar(good ? 200 : 10)}; }

    static void show(CameraStation& station, bool good)
    {
        station.data().working = cv::Mat(station.imageSize(), CV_8UC1, cv::Scalar(good ? 200 : 10));
    }

    // In place of the two simulated cameras, one that streams from a folder, or takes a picture when triggered. Its
    // first frame has been taken over.
    void startWithCamera(const Settings& settings)
    {
        source.emplace("CAM000000001", picture(true));
        start(settings);
        play("fresh 3ms");
    }

    // In place of the two simulated cameras, a model of one on its trigger input, which the mould's opening fires
    // ("miss" has it miss that once). "good" and "bad" change only what it sees.
    void startTriggered(const Settings& settings)
    {
        models.emplace(1, cv::Size(640, 480));
        Settings triggered = settings;
        triggered.emplace_back(Word::ExternalTrigger, 1);
        start(triggered);
        makeFreeRun();
    }

    // The same model camera streaming, on the test's clock, until "stall" and again after "flow".
    void startWithModelCamera(const Settings& settings)
    {
        FrameExchange::useClock([this] { return FrameExchange::Clock::time_point(clock.now()); });
        models.emplace(1, cv::Size(640, 480));
        start(settings);
        makeFreeRun();
    }

    void makeFreeRun()
    {
        freeRun = clock.makeTimer(CycleClock::Firing::Repeatedly, [this] {
            if (!stalled)
                camera().deliver(scene);
        });
    }

    rig::model::ModelCamera& camera() const { return *models->device(0); }

    // Run free, it delivers every 20 ms, the first frame 20 ms after it was switched.
    void followTriggerMode()
    {
        const bool free = !camera().isTriggered();
        if (free && !std::exchange(runsFree, true))
            freeRun->start(20ms);
        else if (!free && std::exchange(runsFree, false))
            freeRun->stop();
    }

    // A triggered camera takes the picture once; and the cycle gets it with its next pass.
    // On its trigger the camera takes this one picture. Streaming, it may be filling a frame of the old picture as it
    // changes: the second frame after it shows the new one.
    void shoot(bool good)
    {
        source->show(picture(good));
        if (para[Word::ExternalTrigger] == 0) {
            forgetWaitingFrame();
            EXPECT_TRUE(waitUntil(frameWaits));
            forgetWaitingFrame();
        }
        EXPECT_TRUE(waitUntil(frameWaits));
    }

    static void forgetWaitingFrame()
    {
        const std::lock_guard lock(pMutex[0]);
        isImageFill[0] = false;
    }

    static bool frameWaits()
    {
        const std::lock_guard lock(pMutex[0]);
        return isImageFill[0];
    }

    ManualClock clock;
    std::optional<rig::FolderCamera> source;
    std::optional<rig::model::ModelCameras> models;
    cv::Mat scene = picture(true);
    bool missesTrigger = false;
    bool runsFree = false;
    bool stalled = false;
    std::unique_ptr<CycleTimer> freeRun;
    std::optional<ControlPort> port;
    std::vector<std::unique_ptr<CameraStation>> ownedStations;
    Stations stations;
    std::optional<DetectionCycle> cycle;
    std::function<bool()> logIn = [] { return true; };

private:
    // Every detection looks for something dark, in a region that belongs to the second cavity.
    void openStations()
    {
        const bool oneCamera = source || models;
        if (oneCamera)
            CheckCameraID();
        for (numCamera = 0; numCamera < (oneCamera ? 1 : 2); ++numCamera) {
            const cameraInfo info = oneCamera ? cameraList.at(numCamera) : cameraInfo{numCamera};
            ownedStations.push_back(CameraStation::open(numCamera, info, state.cycle, {&operationLog}));
            CameraStation& station = *stations.emplace_back(ownedStations.back().get());

            Region region(ClustomRect(QRect(100, 100, 50, 50)), station.imageSize());
            region.function = RegionFunction::BlackArea;
            station.data().liveStore.cavityOutput[0] = 1;
            for (int detection = 0; detection < gDNum; ++detection) {
                station.data().liveStore.regions[detection] = {region};
                station.engine().VarTrain(detection);
                QDir().mkpath(templateFolder(numCamera, detection));
            }
            show(station, true);
        }
    }

    bool isSettingsScreenShown() const override { return false; }
    bool CheckArea() override { return logIn(); }
};

struct Case {
    const char* name;
    Settings settings;
    const char* script;
};

constexpr std::pair<Word, int> function(SystemFunction function)
{
    return {Word::FunctionInForce, static_cast<int>(function)};
}

// Stages 0 and 1 share the mould-open input; the last has the ejector-back input.
Settings chain(CutMode firstRow, CutMode secondRow)
{
    return {function(SystemFunction::MultiDetection),
            {Word::MultiDetectionCount, 3},
            {Word::StageRow + 1, 0},
            {Word::StageRow + 2, 1},
            {Word::RowCutMode + 0, static_cast<int>(firstRow)},
            {Word::RowCutMode + 1, static_cast<int>(secondRow)},
            {Word::Delay + 2, 0}};
}

Settings with(Settings settings, const Settings& more)
{
    settings.insert(settings.end(), more.begin(), more.end());
    return settings;
}

const Case cases[] = {
    {"Standard", {}, "[] +1 [clamp ejector] 980ms [clamp ejector] 20ms [clamp] #0 1980ms [clamp] 20ms [] #1 2000ms #0"},
    {"NoDelays", {{Word::Delay + 0, 0}, {Word::Delay + 1, 0}}, "+1 [] #1 -1 bad +1 [clamp ejector alarm] #0"},
    {"MouldOnly", {{Word::ProductDetection, 0}}, "#1 +1 [clamp] 2000ms [] 2000ms #1"},
    {"SemiAutomatic",
     {{Word::SemiAutomatic, 1}},
     "+1 9000ms [clamp] +3 bad 2000ms [clamp alarm] -3 +3 [clamp alarm] -3 good +3 []"},
    {"ProductAlarmReleasedByTheDoor",
     {},
     "+2 bad +1 1000ms [clamp ejector alarm] 5000ms -2 [clamp ejector] +2 [clamp ejector alarm] -2 good +2 [clamp] "
     "1950ms [clamp] 50ms []"},
    // The machine goes on during the product's alarm, and its mould signal is not lost.
    {"SemiAutomaticEjectedDuringAProductAlarm",
     {{Word::SemiAutomatic, 1}, {Word::NoEjectorControl, 1}},
     "+1 bad 1000ms [clamp alarm] +3 -3 good +2 -2 [clamp] 1950ms [clamp] 100ms []"},
    {"MouldRedetectsWithinItsBudget",
     {{Word::MouldRedetections, 10}},
     "+1 1000ms bad 2000ms [clamp] good 10ms [] -1 +1 1000ms bad 2000ms [clamp] 40ms [clamp alarm]"},
    {"AMouldThatStaysOpenThroughACameraLossIsJudgedAgain",
     {},
     "+1 3000ms [] lost bad 400ms [clamp ejector] 200ms [clamp alarm] good +2 []"},
    // The machine goes on while the cameras are away, and its signals are handled once they are back.
    {"TheEjectorsReturnDuringACameraLossStartsTheMould",
     {{Word::SemiAutomatic, 1}},
     "+1 1000ms [clamp] lost 10ms +3 100ms -3 bad 2300ms [clamp] 200ms [clamp alarm]"},
    {"ASideSignalDuringACameraLossStartsTheMould",
     {function(SystemFunction::TwoColor)},
     "+1 1000ms [clamp] lost 10ms +4 100ms -4 bad 2300ms [clamp] 200ms [clamp alarm] #3"},
    // The edges are handled in the order in which they came: the table's arrival starts the cycle that the start key
    // then goes on with.
    {"ATableThatTurnsAndIsStartedDuringACameraLossHasItsMouldJudged",
     {function(SystemFunction::Turntable), {Word::SemiAutomatic, 1}, {Word::ProductDetection, 0}},
     "lost 10ms +4 100ms +3 100ms -3 bad 5000ms [clamp alarm]"},
    {"AMouldThatClosedDuringACameraLossIsNot", {}, "+1 3000ms [] lost -1 bad 9000ms [clamp] +1 [clamp ejector]"},
    {"Debounce", {{Word::Debounce, 5}}, "+1 400ms -1 900ms [] +1 480ms [] 20ms [clamp ejector]"},
    {"PreCut", {{Word::PreCut, 5}}, "+1 [ejector] 2580ms [] 20ms [clamp] 400ms []"},
    {"PreCutLongerThanTheDelay", {{Word::PreCut, 100}}, "+1 [ejector] 50ms [ejector] 60ms [clamp ejector] 3000ms []"},
    {"NoEjectorControl", {{Word::NoEjectorControl, 1}}, "bad +1 [clamp] 1000ms [clamp alarm]"},
    {"NoEjectorControlAndCutOnlyOnAlarm",
     {{Word::NoEjectorControl, 1}, {Word::CutClampOnlyOnAlarm, 1}},
     "bad +1 [] 1000ms [clamp alarm]"},
    {"CutOnlyOnAlarm",
     {{Word::CutEjectorOnlyOnAlarm, 1}, {Word::CutClampOnlyOnAlarm, 1}},
     "+1 [] 1000ms bad 2000ms [clamp alarm] good +2 [] -1 bad +1 1000ms [clamp ejector alarm]"},
    {"AProductAlarmCutsAClampThatIsCutLate",
     {{Word::PreCut, 5}},
     "+2 bad +1 [ejector] 1000ms [clamp ejector alarm] -2 [clamp ejector] good +2 [clamp] 1950ms [clamp] 100ms []"},
    {"EjectorCutWhileClamping", {{Word::CutEjectorWhenClamping, 1}}, "[ejector] +1 1000ms [clamp] 2000ms [ejector]"},
    {"EjectorNotCutWithoutAProductToPermitIt",
     {{Word::CutEjectorWhenClamping, 1}, {Word::ProductDetection, 0}},
     "[] +1 [clamp] 2000ms []"},
    {"EjectorNotCutWhenAGoodProductDoesNotPermitIt",
     {{Word::CutEjectorWhenClamping, 1}, {Word::NoEjectorControl, 1}},
     "[] +1 [clamp] 3000ms []"},
    {"TimedCuts",
     {{Word::TimedClampCut, 1}, {Word::TimedEjectorCut, 1}},
     "[clamp] +1 1000ms [clamp] 500ms [clamp ejector] 1500ms [ejector] 500ms [clamp ejector]"},
    // The machine can't close while the door stands open, so the window comes again once it is shut.
    {"ADoorOpenThroughTheClampsWindowHasTheMouldJudgedAgain",
     {{Word::TimedClampCut, 1}, {Word::ClampPulse, 10}},
     "+1 1000ms bad 2000ms [clamp alarm] good +2 [] 1000ms [clamp] bad -2 [clamp alarm]"},
    {"ADoorOpenThroughTheEjectorsWindowHasTheProductJudgedAgain",
     {{Word::TimedEjectorCut, 1}, {Word::EjectorPulse, 10}, {Word::Delay + 1, 5}},
     "+1 bad 1000ms [clamp ejector alarm] good +2 [clamp] 600ms [] 400ms [ejector] bad -2 [clamp ejector alarm]"},
    {"TimedEjectorCutWithoutEjectorControl",
     {{Word::TimedEjectorCut, 1}, {Word::EjectorPulse, 5}, {Word::NoEjectorControl, 1}},
     "+1 1000ms [clamp] 500ms [clamp] 1500ms []"},
    {"Cavities", {{Word::CavityOutputs, 1}}, "bad +1 [clamp] 1000ms [clamp ejector 6] good 500ms [clamp] 1500ms []"},
    // The machine ejects at the end of the cavity pulse, and can close only after: the clamp's window comes once more.
    {"CavitiesHoldingBackTheEjectionThroughTheClampsWindow",
     {{Word::CavityOutputs, 1}, {Word::TimedClampCut, 1}, {Word::ClampPulse, 10}},
     "bad +1 1000ms [clamp ejector 6] good 500ms [clamp] 1500ms [] 1000ms [] 1000ms [clamp]"},
    // The window of the product before would cut the ejector for a product that no good verdict gives it back to.
    {"CavitiesWithAnEjectorWindowThatOutlastsTheCycle",
     {{Word::CavityOutputs, 1}, {Word::TimedEjectorCut, 1}, {Word::EjectorPulse, 30}},
     "+1 1000ms [clamp] 2000ms [] 100ms -1 400ms +1 [clamp] 600ms [clamp] 3000ms []"},
    {"Pulses", {{Word::PulseMode, 1}}, "+1 [] 1000ms [ejector] 500ms [] bad 1500ms [clamp alarm] 500ms []"},
    // The machine could not tell two pulses that run into one another from one, nor see one that is cut short.
    {"PulsesOfVerdictsCloserThanTheirLengthFollowOneAnother",
     {{Word::PulseMode, 1}, {Word::ClampPulse, 10}, {Word::Delay + 1, 5}},
     "+1 1000ms [ejector] 500ms [ejector] 500ms [] 100ms [ejector] 1000ms []"},
    {"AnNgPulseWaitsForTheOkPulseBeforeIt",
     {{Word::PulseMode, 1}, {Word::ClampPulse, 10}, {Word::Delay + 1, 5}},
     "+1 1000ms [ejector] bad 500ms [ejector] 500ms [] 100ms [clamp alarm] 1000ms []"},
    // A standing cut of the ejector would be an OK that nobody gave, and the product's would be lost in it.
    {"PulsesWithTheEjectorCutWhileClamping",
     {{Word::PulseMode, 1}, {Word::CutEjectorWhenClamping, 1}},
     "[] +1 1000ms [ejector] 500ms [] 1500ms [ejector] 500ms []"},
    // The mould that it was for has closed, and the machine would take it for the next product's.
    {"APulseStillWaitingWhenTheNextCycleStartsIsDropped",
     {{Word::PulseMode, 1}, {Word::ClampPulse, 20}, {Word::Delay + 1, 5}},
     "+1 1000ms [ejector] 500ms -1 +1 bad 1600ms [clamp alarm]"},
    // Its turn comes while the debounce time of the next opening runs: the machine would take it for that product's.
    {"APulseDueWhileTheNextOpeningIsDebouncedWaitsForIt",
     {{Word::PulseMode, 1}, {Word::ClampPulse, 20}, {Word::Delay + 1, 5}, {Word::Debounce, 3}},
     "+1 1400ms [ejector] 1700ms -1 200ms +1 200ms [] bad 1200ms [clamp alarm]"},
    // An opening that does not hold begins no cycle, and the pulse goes out after it.
    {"APulseDueWhileABounceIsDebouncedGoesOutAfterIt",
     {{Word::PulseMode, 1}, {Word::ClampPulse, 20}, {Word::Delay + 1, 5}, {Word::Debounce, 3}},
     "+1 1400ms [ejector] 1700ms -1 200ms +1 100ms [] -1 200ms [ejector]"},
    {"DoorTriggersTheMould", {{Word::DoorTriggersDetection, 1}}, "+2 [] #1 -2 bad +2 [clamp alarm]"},
    // The alarm ends the product's delay, and so the verdict that would have cut the ejector.
    {"AMouldAlarmCutsTheEjectorLeftToAProductOnlyOnAlarm",
     {{Word::SemiAutomatic, 1}, {Word::DoorTriggersDetection, 1}, {Word::CutEjectorOnlyOnAlarm, 1}},
     "+1 [clamp] 500ms bad +2 [clamp ejector alarm] -2 +2 [clamp ejector alarm]"},
    {"AMouldAlarmCutsTheEjectorLeftToTheCavities",
     {{Word::SemiAutomatic, 1}, {Word::DoorTriggersDetection, 1}, {Word::CavityOutputs, 1}},
     "+1 [clamp] 500ms bad +2 [clamp ejector alarm]"},
    {"InputTimeout",
     {{Word::InputTimeout, 60}},
     "+1 -1 59000ms [] 1000ms [clamp] +1 -1 99000ms [] +1 -1 60000ms [clamp]"},
    {"TwoColor",
     {function(SystemFunction::TwoColor)},
     "+1 1000ms [clamp] #0 +4 2000ms [] #3 -1 -4 +1 1000ms #2 +3 bad 2000ms [clamp alarm] #1"},
    {"TwoColorSideChosenDuringAProductAlarm",
     {function(SystemFunction::TwoColor)},
     "+1 bad 1000ms [clamp ejector alarm] +4 -4 good +2 -2 [clamp] 1950ms [clamp] 100ms [] #3"},
    {"TwoColorTakesTheSideOfASignalThatNoMouldWaitsFor",
     {function(SystemFunction::TwoColor)},
     "+1 1000ms [clamp] #0 +4 2000ms [] #3 -4 +3 -3 -1 +1 1000ms #0"},
    // The signal may come and go while the product's delay runs, when no input is read.
    {"TwoColorSideSignalledDuringTheProductsDelay",
     {function(SystemFunction::TwoColor)},
     "+1 500ms +4 100ms -4 500ms bad 1800ms [clamp] 200ms [clamp alarm] #3"},
    {"TwoColorLeftOnly",
     {function(SystemFunction::TwoColor), {Word::SidesInUse, 0}},
     "+1 1000ms +4 9000ms [clamp] +3 2000ms []"},
    {"Turntable",
     {function(SystemFunction::Turntable)},
     "+4 [clamp ejector] 1000ms [clamp] #2 1000ms [] #3 -4 +1 1000ms #0 bad 1000ms [clamp alarm] #1 good +2 []"},
    {"TurntableRedetectsOnlyASideInUse",
     {function(SystemFunction::Turntable), {Word::SidesInUse, 0}},
     "+1 1000ms bad 1000ms [clamp alarm] -1 +4 +2 [clamp alarm] #1"},
    {"TurntableStartsTheMouldAgainAfterAProductAlarm",
     {function(SystemFunction::Turntable)},
     "+1 bad 1000ms [clamp ejector alarm] #0 good +2 [clamp] 1950ms [clamp] 100ms [] #1"},
    {"TurntableProductBetweenRedetections",
     {function(SystemFunction::Turntable),
      {Word::MouldRedetections, 99},
      {Word::Delay + 0, 21},
      {Word::CavityOutputs, 1}},
     "+1 bad 3000ms [clamp alarm] #1"},
    {"AutoParts", {function(SystemFunction::AutoParts)}, "+1 1000ms [clamp] bad 2000ms [clamp alarm]"},
    {"ChainCuttingAll", chain(CutMode::All, CutMode::All),
     "+1 [clamp ejector 4] 1000ms [clamp 4] #0 2000ms [clamp] #1 -1 +1 9000ms [clamp] +3 [] #2 -1 -3 +1 [clamp ejector "
     "4]"},
    {"ChainCutsTheRowOfItsFirstStageInUse",
     with(chain(CutMode::Nothing, CutMode::All), {{Word::ProductDetection, 0},
                                                  {Word::StageRow + 1, 2},
                                                  {Word::RowCutMode + 2, static_cast<int>(CutMode::Own)},
                                                  {Word::RowTrigger + 2, 0}}),
     "[] bad +1 [4] 2000ms [clamp alarm 4]"},
    {"ChainHoldsTheStagesAfterItsAlarm",
     with(chain(CutMode::Nothing, CutMode::All),
          {{Word::StageRow + 1, 2}, {Word::RowCutMode + 2, static_cast<int>(CutMode::Own)}, {Word::RowTrigger + 2, 0}}),
     "bad +1 [] 1000ms [clamp alarm 4]"},
    {"ChainLetsNoStageOnThatItHasYetToJudgeWhileACameraIsLost",
     with(chain(CutMode::Own, CutMode::Own), {{Word::MultiDetectionCount, 4},
                                              {Word::StageRow + 3, 2},
                                              {Word::RowCutMode + 2, static_cast<int>(CutMode::Own)}}),
     "+1 [ejector 4] lost 10ms [clamp ejector 4 5]"},
    // The machine may begin a cycle while the monitor is blind, and the stages that its row cuts wait for their
    // verdicts; they are given back if it has not.
    {"ChainLetsNoStageOnOfACycleThatMayHaveBegunDuringACameraLoss", chain(CutMode::All, CutMode::All),
     "+1 1000ms [clamp 4] 2000ms [clamp] -1 +3 [] -3 lost 10ms [clamp ejector 4] 600ms [clamp] lost 10ms "
     "[clamp ejector 4] +1 600ms [clamp ejector 4] 1000ms [clamp 4]"},
    // The terminals show "clamp" while the clamp is permitted.
    {"ChainGivesBackOnlyWhatTheLossTookWhateverTheContactType",
     with(chain(CutMode::All, CutMode::All), {{Word::ContactType + Output::Clamp, 1}}),
     "+1 1000ms 2000ms -1 +3 [clamp] -3 lost 10ms [ejector 4] 600ms []"},
    {"ChainCuttingItsOwn", chain(CutMode::Own, CutMode::Own),
     "bad +1 [ejector 4] 1000ms [clamp ejector alarm 4] good +2 [clamp 4] 2010ms [clamp 4] -2 2010ms [clamp] bad +3 "
     "[clamp alarm] good +2 []"},
    // The cycle's start cuts the stages; the first stage in use waits for its own input, not for the next stage's.
    {"ChainBeginsWithItsFirstStageInUse",
     with(chain(CutMode::All, CutMode::All),
          {{Word::StageRow + 0, noRow}, {Word::RowTrigger + 0, 1}, {Word::RowTrigger + 1, 2}}),
     "+1 [clamp 4] +3 1900ms [clamp 4] 200ms [clamp] #1 +4 [] #2"},
    {"ChainBeginsWithAFirstStageOnAnotherInput",
     with(chain(CutMode::All, CutMode::All),
          {{Word::StageRow + 1, 1}, {Word::RowTrigger + 0, 1}, {Word::RowTrigger + 1, 2}}),
     "+1 [clamp ejector 4] +3 900ms [clamp ejector 4] 200ms [clamp 4] #0 +4 1900ms [clamp 4] 200ms [] #2"},
    {"ChainGoesOnWithTheStageThatWasSignalledDuringAnAlarm", chain(CutMode::All, CutMode::All),
     "+1 1000ms [clamp 4] bad 2000ms [clamp alarm 4] +3 -3 good +2 -2 [] #2"},
    // The machine can't move while the door is open, and the next stage is timed from the first stage's verdict.
    {"ChainJudgesAStageAgainWhoseWindowRanOutBehindTheDoor",
     with(chain(CutMode::All, CutMode::All), {{Word::TimedEjectorCut, 1}, {Word::EjectorPulse, 10}}),
     "+1 500ms +2 600ms [clamp 4] 1000ms [clamp ejector 4] -2 300ms [clamp 4] 2000ms [clamp ejector]"},
    // The window is the last stage's: one that a stage before opened would run out after the last stage's verdict.
    {"ChainOpensTheClampsWindowAtItsLastStage",
     with(chain(CutMode::All, CutMode::All), {{Word::TimedClampCut, 1}, {Word::ClampPulse, 10}}),
     "+1 1000ms [clamp 4] 2000ms [clamp] 500ms +3 [] 600ms [] 500ms [clamp]"},
    // A row that cuts nothing lets the machine go on during its stage's delay, and signal the stage after it.
    {"ChainTakesTheNextStagesEdgeDuringADelay",
     {function(SystemFunction::MultiDetection),
      {Word::MultiDetectionCount, 3},
      {Word::StageRow + 1, 1},
      {Word::StageRow + 2, 2},
      {Word::RowTrigger + 1, 1},
      {Word::RowTrigger + 2, 2},
      {Word::RowCutMode + 0, static_cast<int>(CutMode::All)},
      {Word::RowCutMode + 1, static_cast<int>(CutMode::Nothing)},
      {Word::RowCutMode + 2, static_cast<int>(CutMode::All)},
      {Word::Delay + 2, 0}},
     "+1 [clamp ejector 4] 1100ms [clamp 4] +3 500ms +4 -4 1600ms []"},
    // The setter has closed and opened the mould by hand while the last stage held the alarm.
    {"ChainStartsTheCycleOfAMouldThatOpenedDuringTheAlarmOfItsLastStage", chain(CutMode::All, CutMode::All),
     "+1 1100ms [clamp 4] 2000ms [clamp] bad +3 [clamp alarm] -3 -1 +1 good +2 -2 [clamp ejector 4]"},
    // The alarm has come after the machine closed, and the cycle that opens under it is not followed.
    {"ChainHoldsTheStagesOfACycleThatBeginsDuringAnAlarm", chain(CutMode::All, CutMode::All),
     "+1 1000ms [clamp 4] 2000ms [clamp] -1 bad +3 [clamp alarm] -3 +1 [clamp ejector alarm 4]"},
    // The release is about the cycle before, and gives nothing of the cycle that the new opening begins a pass later.
    {"ChainReleaseLeavesCutTheStagesOfACycleThatBeganDuringTheAlarm", chain(CutMode::All, CutMode::All),
     "+1 1000ms [clamp 4] 2000ms [clamp] -1 bad +3 [clamp alarm] -3 +1 good dontdetect [clamp ejector 4] 5ms "
     "[clamp ejector 4] 1000ms [clamp 4]"},
    {"AReleaseLeavesTheEjectorCutForAMouldThatOpenedDuringTheAlarm",
     {},
     "+1 1000ms [clamp] bad 2000ms [clamp alarm] -1 +1 good [clamp ejector alarm] dontdetect [clamp ejector] 5ms "
     "[clamp ejector] 1000ms [clamp]"},
    // The last stage was signalled during the first stage's alarm, and the second follows only once the door is shut.
    {"ChainKeepsTheEdgeOfAStageThatComesBeforeItsTurn", chain(CutMode::All, CutMode::All),
     "bad +1 1100ms [clamp ejector alarm 4] +3 -3 good +2 [clamp 4] -2 2100ms []"},
    // The chain has cut the first stage, which no good product gives back when the product is sorted by cavity.
    {"ChainGivesBackAFirstStageSortedByCavityWithoutEjectorControl",
     {function(SystemFunction::MultiDetection),
      {Word::StageRow + 1, 1},
      {Word::CavityOutputs, 1},
      {Word::NoEjectorControl, 1},
      {Word::EjectorPulse, 5}},
     "bad +1 [clamp ejector] 1100ms [clamp ejector 6] 500ms [clamp]"},
    {"ChainKeepsTheEdgeOfAStageOnAFurtherInputDuringAnAlarm",
     with(chain(CutMode::All, CutMode::All),
          {{Word::MultiDetectionCount, 4}, {Word::StageRow + 3, 1}, {Word::RowTrigger + 1, 3}, {Word::Delay + 3, 0}}),
     "+1 1100ms [clamp 4 5] bad 2000ms [clamp alarm 4 5] +5 -5 good +2 -2 10ms []"},
    {"ChainIgnoresAStrayEdgeBetweenStagesOfOneRow",
     with(chain(CutMode::All, CutMode::All), {{Word::StageRow + 1, 1}, {Word::Delay + 2, 5}}),
     "+1 1000ms [clamp 4] +3 +2 -2 2000ms [clamp] 500ms []"},
    {"ChainDoorReleasesOnlyTheStageThatItInspects",
     with(chain(CutMode::All, CutMode::All), {{Word::DoorTriggersDetection, 1}}), "+1 +2 [ejector 4] #2"},
    {"ChainOnTheNinthInput",
     {function(SystemFunction::MultiDetection),
      {Word::MultiDetectionCount, 8},
      {Word::StageRow + 1, noRow},
      {Word::StageRow + 7, 7}},
     "+1 1000ms [clamp] +9 500ms [] #7"},
};

class CycleTable : public Cycle, public testing::WithParamInterface<Case> {};

} // namespace

TEST_P(CycleTable, DrivesTheOutputs)
{
    start(GetParam().settings);
    play(GetParam().script);
}

INSTANTIATE_TEST_SUITE_P(, CycleTable, testing::ValuesIn(cases), [](const auto& info) { return info.param.name; });

// A camera on its trigger input takes a picture as the mould opens. Whatever is judged without that picture, it takes
// one of its own for: the frame that failed, or one from before the moment judged, is never looked at again.
namespace {

const Case triggeredCases[] = {
    {"Redetects", {{Word::ProductDetection, 0}, {Word::MouldRedetections, 1}}, "bad +1 2000ms [clamp] good 60ms []"},
    {"RedetectsForTheDoor", {{Word::ProductDetection, 0}}, "bad +1 2000ms [clamp alarm] good +2 -2 60ms []"},
    {"RedetectsForTheOperator", {{Word::ProductDetection, 0}}, "bad +1 2000ms [clamp alarm] good redetect 60ms []"},
    {"InspectsForTheDoor",
     {{Word::ProductDetection, 0}, {Word::DoorTriggersDetection, 1}},
     "+1 2000ms [] bad +2 60ms [clamp alarm]"},
    {"TakesASnapshot", {{Word::ProductDetection, 0}}, "+1 2000ms [] bad snapshot 60ms [clamp alarm]"},
    {"MakesUpForAMissedTrigger",
     {{Word::ProductDetection, 0}},
     "+1 2000ms [] -1 bad miss +1 2000ms 60ms [clamp alarm]"},
    // The mould's delay starts with the release.
    {"JudgesTheMouldAfterAProductsRelease",
     {},
     "bad +1 1000ms [clamp ejector alarm] good dontdetect 2000ms [clamp] 60ms []"},
};

class TriggeredCamera : public Cycle, public testing::WithParamInterface<Case> {};

} // namespace

TEST_P(TriggeredCamera, TakesAPictureForWhatItsTriggerDoesNotBring)
{
    startTriggered(GetParam().settings);
    play(GetParam().script);
    EXPECT_TRUE(operationLog.lines.filter("gave no new picture").isEmpty());
    play("3ms");
    EXPECT_TRUE(camera().isTriggered()) << "back on its trigger input";
}

INSTANTIATE_TEST_SUITE_P(, TriggeredCamera, testing::ValuesIn(triggeredCases),
                         [](const auto& info) { return info.param.name; });

// A commit leaves the mould waiting for the ejector's return or a side's signal in settings where its delay starts
// with the cycle, whose edge has gone by.
namespace {

struct CommitMidCycle {
    const char* name;
    Settings before;
    Settings after;
    const char* cut; // Until the mould's verdict; the machine of another function is held until the restart.
};

const CommitMidCycle commitsMidCycle[] = {
    {"SemiAutomaticOperationEnds", {{Word::SemiAutomatic, 1}}, {{Word::SemiAutomatic, 0}}, "clamp"},
    {"TwoColorBecomesAutoParts",
     {function(SystemFunction::TwoColor)},
     {function(SystemFunction::AutoParts)},
     "clamp ejector"},
};

class MouldTriggerCommitted : public Cycle, public testing::WithParamInterface<CommitMidCycle> {};

} // namespace

TEST_P(MouldTriggerCommitted, StillHasTheMouldJudged)
{
    start(with(GetParam().before, {{Word::PreCut, 5}}));
    play("+1 [ejector] 1000ms []");
    for (const auto& [word, value] : GetParam().after)
        para[word] = value;
    para.deriveWords();
    gDNum = para.detectionCount();
    cycle->takeDetectionCount();
    const QString cut = GetParam().cut;
    play(QString("bad 1550ms [%1] 600ms [%1 alarm]").arg(cut));
}

INSTANTIATE_TEST_SUITE_P(, MouldTriggerCommitted, testing::ValuesIn(commitsMidCycle),
                         [](const auto& info) { return info.param.name; });

// The commit comes as the machine begins to open, still set up as Standard. Two-color with side B alone waits for the
// right mould's signal, which that machine never gives, and its pre-cut with it: the machine would close on what
// nobody has seen. Clamp and ejector stay cut until the restart, also through a start afresh. Auto parts works with
// the same machine as Standard, and goes on.
namespace {

struct FunctionChange {
    const char* name;
    SystemFunction function;
    const char* script;
};

const FunctionChange functionChanges[] = {
    {"ToAnotherMachine", SystemFunction::TwoColor,
     "3ms [clamp ejector] +1 bad 1000ms [clamp ejector] +3 -3 3000ms [clamp ejector] stop [] start [clamp ejector] "
     "restart -1 +1 1000ms [] #2 +4 1580ms [] 20ms [clamp] 400ms []"},
    {"ToTheSameMachine", SystemFunction::AutoParts,
     "3ms [5 6 7 8] +1 [ejector 5 6 7 8] 1000ms [5 6 7 8] bad 1580ms [5 6 7 8] 20ms [clamp 5 6 7 8] 400ms "
     "[clamp alarm 5 6 7 8]"},
};

class FunctionCommitted : public Cycle, public testing::WithParamInterface<FunctionChange> {};

} // namespace

TEST_P(FunctionCommitted, AsTheMachineOpensHoldsItUntilTheRestartIfItWorksWithAnother)
{
    start({{Word::PreCut, 5}});
    play("+1 [ejector] 3000ms [] -1");
    commit({{Word::FunctionChosen, static_cast<int>(GetParam().function)},
            {Word::SidesInUse, static_cast<int>(MouldSides::Right)}});
    play(GetParam().script);
}

INSTANTIATE_TEST_SUITE_P(, FunctionCommitted, testing::ValuesIn(functionChanges),
                         [](const auto& info) { return info.param.name; });

TEST_F(Cycle, ADetectionCountCommittedMidCycleHasTheMouldJudgedAgain)
{
    start(chain(CutMode::All, CutMode::All));
    play("+1 1000ms [clamp 4] #0");
    para[Word::MultiDetectionCount] = 2;
    para.deriveWords();
    gDNum = para.detectionCount();
    cycle->takeDetectionCount();
    play("bad 10ms [clamp alarm 4] #1 good +2 [4]");
}

// The same number of stages on other inputs is a new chain as well: the last stage's input is not going to come.
TEST_F(Cycle, AChainRewiredMidCycleHasTheMouldJudgedAgain)
{
    start(chain(CutMode::All, CutMode::All));
    play("+1 1000ms [clamp 4] 2000ms [clamp] #1");
    para[Word::RowTrigger + 1] = 2;
    para[Word::TriggerInput + 2] = Input::RightMould;
    play("bad 10ms [clamp alarm] #2");
}

TEST_F(Cycle, AnAlarmHoldsItsPictureUntilItIsReleased)
{
    start({{Word::MouldRedetections, 2}});
    play("+1 1000ms bad 2100ms [clamp alarm]");
    EXPECT_EQ(operationLog.lines, QStringList{"Camera 2Alarm"});
    EXPECT_EQ(state.cycle.image[1][mouldDetection], ImageState::NgHeld);
    EXPECT_EQ(stations[1]->recentNg(mouldDetection).count(), 1) << "the re-detections keep none";
    EXPECT_FALSE(gisSaveFail[1][mouldDetection].ng || gisSaveFail[0][mouldDetection].ok);

    play("good +2 []");
    EXPECT_TRUE(gisSaveFail[1][mouldDetection].ng && gisSaveFail[1][mouldDetection].ok);
    EXPECT_TRUE(gisSaveFail[0][mouldDetection].ok);
}

TEST_F(Cycle, AnAlarmCutsALateClampInTheHandOverThatTellsOfIt)
{
    start({{Word::CutClampOnlyOnAlarm, 1}});
    QString handedOver;
    QObject::connect(&cycle->events(), &CycleEvents::alarmRaised, [&] { handedOver = outputs(); });
    play("bad +1 1000ms");
    EXPECT_EQ(handedOver, "clamp ejector alarm");
}

// The side that it brought begins a cycle of its own once the alarm is released.
TEST_F(Cycle, ATurnedTableKeepsThePictureOfTheSideThatItHeld)
{
    start({function(SystemFunction::Turntable)});
    play("+1 1000ms bad 1000ms [clamp alarm] #1 -1 +4 good +2 [clamp ejector] #3");
    constexpr int otherSide = 3;
    EXPECT_TRUE(gisSaveFail[1][mouldDetection].ng);
    EXPECT_TRUE(gisSaveFail[1][otherSide].ok);
    EXPECT_NE(state.cycle.image[1][mouldDetection], ImageState::NgHeld);
}

TEST_F(Cycle, ACameraReleasedByTheOperatorIsLeftOutButNotByTheDoor)
{
    start({{Word::ProductDetection, 0}});
    show(*stations[0], false);
    play("bad +1 2000ms [clamp alarm]");

    cycle->releaseCamera(*stations[1], ImageState::ReleasedByDontDetect);
    cycle->redetect();
    show(*stations[0], true);
    play("[clamp alarm] +2 [clamp alarm]");

    cycle->releaseCamera(*stations[1], ImageState::ReleasedByDontDetect);
    cycle->redetect();
    play("[]");
}

TEST_F(Cycle, NoPermissionLeavesWhileACameraIsLost)
{
    start({{Word::ProductDetection, 0}});
    play("bad +1 2000ms [clamp alarm]");
    gisLost = true;
    cycle->releaseAllCameras();
    play("[clamp]");
}

// A product that was judged before the loss gets its ejector back with the cameras, but a mould that opens while the
// monitor is blind holds one that it has not seen.
TEST_F(Cycle, NoProductIsEjectedUnseenWhileACameraIsLost)
{
    start({{Word::Debounce, 5}});
    play("+1 1600ms [clamp] lost 10ms [clamp ejector] 600ms [clamp] 2000ms []");
    // The mould is not judged again either: it is the next cycle's.
    play("-1 lost 10ms [clamp ejector] bad +1 [clamp ejector] 600ms [clamp ejector] 1500ms [clamp ejector alarm] #0");
}

// Left to the verdict, the ejector waits for it: the machine has had the mould open for longer than the monitor knows.
TEST_F(Cycle, AProductThatTheMouldOpenedOnDuringACameraLossIsSortedBeforeItIsEjected)
{
    start({{Word::CavityOutputs, 1}});
    play("+1 3000ms [] -1 lost 10ms [clamp ejector] +1 600ms [clamp ejector] 1000ms [clamp]");
}

// Also when the ejector was cut already as the camera went.
TEST_F(Cycle, AProductThatTheMouldOpenedOnDuringACameraLossIsJudgedBeforeItIsEjected)
{
    start({{Word::CutEjectorOnlyOnAlarm, 1}, {Word::CutEjectorWhenClamping, 1}});
    play("+1 3000ms [ejector] -1 lost 10ms [clamp ejector] +1 600ms [clamp ejector] 1000ms [clamp]");
}

// An alarm holds the machine, and a mould that opens meanwhile holds a product that nobody judges until it is over.
TEST_F(Cycle, AMouldThatOpensDuringAnAlarmKeepsItsProductUntilItIsJudged)
{
    start({{Word::CutEjectorOnlyOnAlarm, 1}});
    play("+1 3000ms [] -1 bad");
    cycle->requestSnapshot(mouldDetection);
    play("4ms [clamp alarm] +1 [clamp ejector alarm] good +2 -2 [clamp ejector] 1000ms [clamp]");
}

// The pre-cut leaves the clamp permitted for a machine that is timed to close after the mould's verdict; one that has
// waited through the alarm closes as soon as it may.
TEST_F(Cycle, AReleaseUnderAPreCutKeepsTheClampOfAMouldThatOpenedDuringTheAlarmForItsVerdict)
{
    start({{Word::PreCut, 5}});
    play("+1 3000ms [] -1 bad");
    cycle->requestSnapshot(mouldDetection);
    play("4ms [clamp alarm] +1 good");
    cycle->releaseAllCameras();
    play("5ms [clamp ejector] 1000ms [clamp] 1900ms [clamp] 200ms []");
}

// The machine has timed its cycle by the settings that were in force as it opened, and a commit in the opening's
// debounce time may put the verdicts later: what is left to them stays cut until they come.
TEST_F(Cycle, ACommitWhileTheMouldOpensHoldsWhatIsLeftToTheVerdictsOfThatCycle)
{
    start({{Word::CavityOutputs, 1}, {Word::PreCut, 5}, {Word::Debounce, 3}});
    play("+1 3300ms [] -1 +1 100ms");
    commit({{Word::Delay + 0, 20}});
    play("250ms [clamp ejector] 1700ms [clamp ejector] 300ms [clamp] 1900ms [clamp] 100ms []");
}

TEST_F(Cycle, AMouldThatOpenedBehindADebounceTimeWhenAnAlarmCameKeepsItsProduct)
{
    start({{Word::Debounce, 5}});
    play("+1 3600ms [] -1 bad +1");
    cycle->requestSnapshot(mouldDetection);
    play("10ms [clamp ejector alarm]");
}

// The alarm has taken the edge that its debounce time was checking, and the machine gives no other.
TEST_F(Cycle, AMouldThatOpenedBehindADebounceTimeWhenAnAlarmCameIsInspectedAfterTheRelease)
{
    start({{Word::Debounce, 5}});
    play("+1 3600ms [] -1 bad +1");
    cycle->requestSnapshot(mouldDetection);
    play("10ms [clamp ejector alarm] 1000ms good +2 [clamp ejector] -2 1000ms [clamp] 2000ms []");
}

// A stream that stops leaves its last frame behind, which shows the mould as it was. The test's clock outruns the
// stream, so a cycle that is to be judged in time has a frame from after its edge brought in first ("200ms fresh").
TEST_F(Cycle, ACameraWithoutAFrameFromThisCycleIsWaitedForAndThenFailed)
{
    startWithCamera({{Word::ProductDetection, 0}});
    play("+1 200ms fresh 1800ms [] -1");

    source->stall(true);
    std::this_thread::sleep_for(100ms); // For a frame that was on its way.
    play("10ms 3300ms +1 2000ms [clamp] 3000ms [clamp alarm]");
    EXPECT_EQ(operationLog.lines, QStringList({"Camera 1 gave no new picture", "Camera 1Alarm"}));
}

// A camera that stops as the mould opens has last shown the mould before it opened, within one of its frame intervals.
// By the end of a longer delay it would have delivered again.
TEST_F(Cycle, ACameraThatStopsAtTheEdgeIsNotJudgedOnTheFrameBeforeIt)
{
    startWithModelCamera({{Word::ProductDetection, 0}});
    play("1000ms stall +1 2000ms [clamp] 80ms [clamp] 40ms [clamp alarm]");
    EXPECT_EQ(operationLog.lines, QStringList({"Camera 1 gave no new picture", "Camera 1Alarm"}));
}

// A camera's hitch is not its rate: a frame from well before the edge is not judged as if the next were due.
TEST_F(Cycle, ACameraThatHitchedIsAllowedNoOlderFrameAtTheEdge)
{
    startWithModelCamera({{Word::ProductDetection, 0}, {Word::Delay + 1, 0}});
    play("1000ms stall 900ms flow 100ms stall 300ms +1 [clamp] 120ms [clamp alarm]");
    EXPECT_EQ(operationLog.lines, QStringList({"Camera 1 gave no new picture", "Camera 1Alarm"}));
}

// A stage that follows on from the verdict before comes into view as the machine moves on, after that verdict.
TEST_F(Cycle, AStageThatFollowsOnIsJudgedOnAFrameFromTheEndOfItsDelay)
{
    startWithModelCamera(chain(CutMode::All, CutMode::All));
    play("+1 1000ms [clamp 4] 20ms stall 1990ms [clamp 4] 100ms [clamp alarm 4]");
}

// The options that leave the clamp or the ejector permitted until an alarm count on the verdict at the end of the
// delay.
TEST_F(Cycle, AMouldVerdictThatWaitsForACameraCutsAClampCutOnlyOnAlarm)
{
    startWithCamera({{Word::ProductDetection, 0}, {Word::CutClampOnlyOnAlarm, 1}});
    play("+1 200ms fresh 1800ms [] -1");
    source->stall(true);
    std::this_thread::sleep_for(100ms); // For a frame that was on its way.
    play("10ms 3300ms [] +1 2000ms [clamp] 3000ms [clamp alarm]");
}

TEST_F(Cycle, AProductVerdictThatWaitsForACameraCutsAnEjectorCutOnlyOnAlarm)
{
    startWithCamera({{Word::CutEjectorOnlyOnAlarm, 1}, {Word::CutClampOnlyOnAlarm, 1}});
    play("+1 200ms fresh 2800ms [] -1");
    source->stall(true);
    std::this_thread::sleep_for(100ms);
    play("10ms 3300ms [] +1 1000ms [ejector] 3000ms [clamp ejector alarm]");
}

TEST_F(Cycle, AProductVerdictThatWaitsForACameraCutsAnEjectorLeftToTheCavities)
{
    startWithCamera({{Word::CavityOutputs, 1}});
    play("+1 200ms fresh 2800ms [] -1");
    source->stall(true);
    std::this_thread::sleep_for(100ms);
    play("10ms 3300ms [] +1 [clamp] 1000ms [clamp ejector]");
    source->stall(false);
    play("fresh 3ms [clamp]");
}

// The machine goes on while a judgement waits for a camera: the ejector's return, which starts the mould's delay, has
// come and gone before the product is judged.
TEST_F(Cycle, AnEdgeThatComesAndGoesWhileAJudgementWaitsForACameraIsNotLost)
{
    startWithCamera({{Word::SemiAutomatic, 1}, {Word::CutClampOnlyOnAlarm, 1}});
    source->stall(true);
    std::this_thread::sleep_for(100ms);
    play("10ms 3300ms +1 [ejector] 1050ms [ejector] +3 20ms -3 [ejector]");
    source->stall(false);
    play("fresh 3ms [clamp] bad 2000ms [clamp alarm]");
}

// Nor is it lost when the judgement raises the alarm: it was the machine's next step, and the mould waits for it.
TEST_F(Cycle, AnEdgeTakenWhileAJudgementWaitedOutlastsTheAlarmThatTheJudgementRaised)
{
    startWithCamera({{Word::SemiAutomatic, 1}});
    source->stall(true);
    std::this_thread::sleep_for(100ms);
    play("10ms 3300ms +1 1050ms +3 20ms -3 5000ms [clamp ejector alarm]");
    source->stall(false);
    cycle->releaseAllCameras();
    play("200ms bad [clamp] 1750ms [clamp] 100ms [clamp alarm]");
}

// The camera's own layer switches it to run free and back.
TEST_F(Cycle, ATriggeredCameraThatMissedItsTriggerRunsFreeForOnePicture)
{
    startWithCamera({{Word::ProductDetection, 0}, {Word::ExternalTrigger, 1}});
    play("+1 good 2000ms [] -1 +1 2000ms fresh 3ms []");
    EXPECT_TRUE(operationLog.lines.isEmpty()) << operationLog.lines.join('\n').toStdString();
    ASSERT_TRUE(waitUntil([this] { return source->setting("TriggerMode") == 1; }));
}

TEST_F(Cycle, AFrameFromBeforeACameraWasReopenedFailsEveryCavityInIt)
{
    const rig::FolderCamera source("CAM", cv::Mat(480, 640, CV_8UC1, cv::Scalar(200)));
    para[Word::ExternalTrigger] = 1;
    CheckCameraID();
    const auto station = CameraStation::open(0, cameraList.at(0), state.cycle, {&operationLog});
    CammerSingleton& store = station->data().liveStore;
    for (const RegionFunction function : {RegionFunction::Position, RegionFunction::WhiteCount})
        store.regions[productDetection].emplace_back(Region().shape, station->imageSize()).function = function;
    store.cavityOutput = {0, 2};
    CycleEvents events;
    Inspector inspector({station.get()}, state.cycle, events, clock, operationLog);

    ASSERT_TRUE(waitUntil([&] { return station->camera().hasDelivered(); }));
    inspector.inspect(productDetection, inspector.stations());
    EXPECT_TRUE(inspector.allOk());

    station->camera().CameraOpen();
    inspector.inspect(productDetection, inspector.stations());
    EXPECT_EQ(inspector.failedCavities(productDetection), Cavities(0b100));
}

TEST_F(Cycle, StoppingEndsTheDelaysAndIgnoresTheInputs)
{
    start({{Word::CutClampWhenStopped, 1}});
    play("+1 500ms");
    cycle->stopDetection();
    play("[clamp] 9000ms -1 +1 9000ms [clamp]");
    cycle->startDetection();
    play("9000ms [] -1 +1 [clamp ejector]");
}

// An edge that a stop or an alarm has taken over starts no cycle later, long after its debounce time, with the mould
// perhaps closed.
TEST_F(Cycle, AStopForgetsTheEdgeThatWasBeingDebounced)
{
    start({{Word::Debounce, 5}});
    play("+1 100ms");
    cycle->stopDetection();
    play("600ms -1 1000ms");
    cycle->startDetection();
    play("10ms [] 9000ms []");
}

// The ejector's output is the first stage's, whose verdict is not going to come in the cycle under way.
TEST_F(Cycle, AStartInTheMiddleOfAChainLeavesItsFirstStagePermitted)
{
    start(with(chain(CutMode::All, CutMode::All), {{Word::CutEjectorWhenClamping, 1}}));
    play("+1 500ms [clamp ejector 4]");
    cycle->stopDetection();
    cycle->startDetection();
    play("[] 9000ms []");
}

// After its own delay: the mould may have opened, or have been emptied, just before, and the machine closes when its
// window opens.
TEST_F(Cycle, AStartWithATimedClampCutHasTheOpenMouldJudgedAgain)
{
    start({{Word::TimedClampCut, 1}, {Word::ClampPulse, 10}});
    play("+1 3000ms []");
    cycle->stopDetection();
    cycle->startDetection();
    play("[clamp] bad 1950ms [clamp] 100ms [clamp alarm]");
}

// The start cuts the ejector until the next good product, and the machine waits to eject the one that the mould opened
// on while the detection was stopped.
TEST_F(Cycle, AStartThatCutsTheEjectorUntilAGoodProductHasTheOpenMouldsProductJudged)
{
    start({{Word::CutEjectorWhenClamping, 1}});
    play("+1 3000ms [ejector] -1");
    cycle->stopDetection();
    play("+1 100ms");
    cycle->startDetection();
    play("[ejector] bad 10ms [clamp ejector alarm]");
}

// A look at the mould before its turn in the cycle, and a release of what it showed, leave the mould to be judged in
// its turn: the machine still has to eject, and the clamp's window of the release would run out before it closes.
TEST_F(Cycle, AMouldSnapshotBeforeItsTurnLeavesTheMouldToBeJudgedAfterItsRelease)
{
    start({{Word::SemiAutomatic, 1}, {Word::CutClampOnlyOnAlarm, 1}, {Word::TimedClampCut, 1}, {Word::ClampPulse, 10}});
    play("+1 500ms bad snapshot 10ms [clamp ejector alarm] good dontdetect [] +3 -3 bad 2000ms [clamp alarm]");
}

TEST_F(Cycle, AStartWithATimedClampCutBeginsTheMouldsDelayThatAStopCancelled)
{
    start({{Word::TimedClampCut, 1}, {Word::ClampPulse, 10}});
    play("+1 1500ms [clamp]");
    cycle->stopDetection();
    cycle->startDetection();
    play("[clamp] 1950ms [clamp] 100ms []");
}

// The machine waits for a pulse of the mould that it holds open, which nothing else would give it now.
TEST_F(Cycle, AStartInPulseModeGivesTheOpenMouldItsPulse)
{
    start({{Word::PulseMode, 1}});
    play("+1 1600ms []");
    cycle->stopDetection();
    cycle->startDetection();
    play("1950ms [] 100ms [ejector] 600ms []");
    cycle->stopDetection();
    cycle->startDetection();
    play("bad 10ms [clamp alarm]");
}

// The table has turned while the detection was stopped, and what it shows is the other side's mould.
TEST_F(Cycle, AStartInPulseModeGivesTheSideThatTheTableTurnedToItsPulse)
{
    start({function(SystemFunction::Turntable), {Word::PulseMode, 1}, {Word::ProductDetection, 0}});
    play("+4 2000ms [ejector] 600ms [] #3 -4");
    cycle->stopDetection();
    play("+1 100ms");
    cycle->startDetection();
    play("10ms [ejector] #1");
}

// The machine waits for the pulse of its product, and then for that of its mould.
TEST_F(Cycle, AStartInPulseModeBeginsACycleWhoseProductAStopLeftUnjudged)
{
    start({{Word::PulseMode, 1}});
    play("+1 500ms []");
    cycle->stopDetection();
    cycle->startDetection();
    play("1010ms [ejector] 500ms [] 1500ms [ejector]");
}

// The stop came in the product's delay while the result of the mould before was shown: its delay is over, and the
// start that cuts the ejector until a good product has it judged.
TEST_F(Cycle, AStartHasTheProductJudgedWhoseDelayAStopCancelled)
{
    start({{Word::CutEjectorWhenClamping, 1}});
    play("[ejector] +1 3000ms [ejector] -1 +1 500ms [clamp ejector] #1");
    cycle->stopDetection();
    cycle->startDetection();
    play("[ejector] 10ms []");
}

// Also where the mould waits for the ejector's return, which may have come while the detection was stopped.
TEST_F(Cycle, AStartWithATimedClampCutBeginsTheMouldsDelayThatTheEjectorsReturnStarted)
{
    start({{Word::TimedClampCut, 1}, {Word::ClampPulse, 10}, {Word::SemiAutomatic, 1}});
    play("+1 1500ms [clamp]");
    cycle->stopDetection();
    play("+3 -3");
    cycle->startDetection();
    play("[clamp] bad 1950ms [clamp] 100ms [clamp alarm]");
}

TEST_F(Cycle, AStartInPulseModeBeginsAMouldsDelayThatTheEjectorsReturnBeganAndAStopCancelled)
{
    start({{Word::PulseMode, 1}, {Word::SemiAutomatic, 1}});
    play("+1 1000ms [ejector] 500ms [] +3 -3 500ms");
    cycle->stopDetection();
    cycle->startDetection();
    play("1950ms [] 100ms [ejector]");
}

TEST_F(Cycle, AStoppedDetectionGivesBackTheClampThatALossCut)
{
    start();
    cycle->stopDetection();
    play("lost 10ms [clamp] 500ms []");
}

TEST_F(Cycle, ASnapshotInspectsAtOnceWithoutRedetecting)
{
    start({{Word::MouldRedetections, 99}});
    play("+1 3000ms [] bad");
    cycle->requestSnapshot(mouldDetection);
    play("4ms [clamp alarm]");
}

// The machine would take the pulse of a snapshot for the mould's, and the mould's for the next product's.
TEST_F(Cycle, InPulseModeASnapshotGivesNoPulseWhileTheCycleHasVerdictsToCome)
{
    start({{Word::PulseMode, 1}, {Word::SemiAutomatic, 1}});
    play("+1 1000ms [ejector] 500ms []");
    cycle->requestSnapshot(productDetection);
    play("10ms [] +3 -3 1990ms [ejector] 600ms []");
    cycle->requestSnapshot(productDetection);
    play("10ms [ejector]");
}

// The machine counts pulses from its opening on, before the monitor has seen the opening through a debounce time.
TEST_F(Cycle, InPulseModeASnapshotGivesNoPulseWhileTheOpeningIsDebounced)
{
    start({{Word::PulseMode, 1}, {Word::SemiAutomatic, 1}, {Word::Debounce, 5}});
    play("+1 200ms");
    cycle->requestSnapshot(productDetection);
    play("10ms [] 1250ms [] 100ms [ejector]");
}

// Its alarm holds the machine from the moment the mould opens, and so takes the edge that starts the cycle.
TEST_F(Cycle, AMouldThatOpensDuringASnapshotsAlarmIsInspectedAfterTheRelease)
{
    start();
    play("+1 3000ms [] -1 bad");
    cycle->requestSnapshot(mouldDetection);
    play("4ms [clamp alarm] +1 good +2 [clamp ejector] -2 1000ms [clamp] 2000ms []");
}

// The machine's cycle goes on after it: here the mould's delay begins with the ejector's return.
TEST_F(Cycle, ASnapshotOfAMouldThatWaitsForItsTriggerLeavesItToBeJudgedWhenTheTriggerComes)
{
    start({{Word::SemiAutomatic, 1}, {Word::TimedClampCut, 1}, {Word::ClampPulse, 10}});
    play("+1 1500ms [clamp]");
    cycle->requestSnapshot(mouldDetection);
    play("4ms [] 1000ms [clamp] +3 -3 bad 1950ms [clamp] 100ms [clamp alarm]");
}

// Nor when the machine has opened and ejected during the alarm: both belong to the cycle that begins after it.
TEST_F(Cycle, AMouldThatOpensAndEjectsDuringASnapshotsAlarmIsJudgedAfterTheRelease)
{
    start({{Word::SemiAutomatic, 1}});
    play("+1 1000ms +3 -3 2000ms [] -1 bad");
    cycle->requestSnapshot(mouldDetection);
    play("4ms [clamp alarm] +1 +3 -3 good");
    cycle->releaseAllCameras();
    play("5ms [clamp ejector] 1000ms [clamp] bad 900ms [clamp] 200ms [clamp alarm]");
}

// In the order in which they came: the table brings side B, on its input after the start key's, and is started.
TEST_F(Cycle, ATableThatTurnsAndIsStartedDuringASnapshotsAlarmHasItsMouldJudgedAfterTheRelease)
{
    start({function(SystemFunction::Turntable), {Word::SemiAutomatic, 1}});
    play("+1 1000ms +3 -3 2000ms [] -1 bad");
    cycle->requestSnapshot(mouldDetection);
    play("4ms [clamp alarm] +4 100ms +3 -3 good");
    cycle->releaseAllCameras();
    play("5ms [clamp ejector] 1000ms [clamp] bad 900ms [clamp] 200ms [clamp alarm]");
}

// A table that turns meanwhile brings the other side's product and mould, and their cycle.
TEST_F(Cycle, ATableThatTurnsDuringASnapshotsAlarmHasTheSideThatItBroughtInspectedAfterTheRelease)
{
    start({function(SystemFunction::Turntable)});
    play("+1 3000ms [] -1 bad");
    cycle->requestSnapshot(mouldDetection);
    play("4ms [clamp alarm] +4 good +2 [clamp ejector] -2 1000ms [clamp] #2 1000ms [] #3");
}

TEST_F(Cycle, SamplingHoldsTheClampUntilTheEditorCloses)
{
    start();
    cycle->startSampling();
    play("bad +1 1000ms [clamp] 9000ms [clamp]");
    EXPECT_TRUE(gFromTrain);
    EXPECT_TRUE(QFile::exists("cammer11/template0.bmp") && QFile::exists("cammer22/template0.bmp"));

    cycle->BackTrain();
    para[Word::Delay + 0] = para[Word::Delay + 1] = 1;
    play("[] good -1 +1 [clamp ejector] 200ms []"); // Sooner than the training was due.
}

// The mould's template was sampled last, and the editor's return, like the good mould, cuts the ejector until a good
// product: the one that the open mould still holds is judged.
TEST_F(Cycle, TheEditorsReturnHasTheSampledProductOfTheOpenMouldJudged)
{
    start({{Word::CutEjectorWhenClamping, 1}});
    cycle->startSampling();
    play("+1 3500ms [clamp ejector]");
    cycle->BackTrain();
    play("[ejector] 10ms []");
}

// Sampling ended at the first stage of a cycle, and the mould is not to close before the chain's last stage is judged.
TEST_F(Cycle, AChainThatSampledItsTemplatesMidCycleKeepsTheClampForItsLastStage)
{
    start(chain(CutMode::All, CutMode::All));
    play("+1 1100ms [clamp 4]");
    cycle->startSampling();
    play("2100ms +3 -3 -1 500ms +1 1100ms");
    ASSERT_TRUE(gFromTrain);

    cycle->BackTrain();
    play("[clamp] 2100ms [clamp] bad +3 [clamp alarm]");
}

// The mould's verdict came while the editor was open, and gave no pulse.
TEST_F(Cycle, InPulseModeTheEditorsReturnHasTheOpenMouldJudgedAgain)
{
    start({{Word::PulseMode, 1}});
    play("+1 2500ms");
    cycle->startSampling();
    play("1000ms -1 +1 1000ms");
    ASSERT_TRUE(gFromTrain);
    cycle->BackTrain();
    play("[ejector] 500ms [] 100ms [ejector] 500ms []");
}

TEST_F(Cycle, TemplatesSampledWithoutAccessToTheEditorAreTrainedAllTheSame)
{
    start({{Word::ProductDetection, 0}});
    stations[1]->data().liveStore.regions[mouldDetection][0].function = RegionFunction::Defect;
    stations[1]->engine().train(mouldDetection);
    logIn = [] { return false; };

    cycle->startSampling();
    play("bad +1 2000ms [] -1 +1 2000ms []");
}

TEST_F(Cycle, NothingIsReleasedOrLearntWhileTheLoginAfterSamplingIsOpen)
{
    start({function(SystemFunction::AutoParts), {Word::TemplateAutoUpdate, 1}});
    play("+1 1000ms");
    cycle->startSampling();
    play("2000ms [] -1 bad +1");

    // The product is sampled last, so the mould's delay ends behind the box, with the part still in the mould.
    logIn = [this] {
        play("3000ms [clamp]");
        return true;
    };
    play("1000ms");
    EXPECT_EQ(stations[1]->data().templates[mouldDetection][0].at<uchar>(0, 0), 200);
}

TEST_F(Cycle, AnAlarmAfterSamplingCutsTheClamp)
{
    start();
    cycle->startSampling();
    play("+1 3000ms [clamp]");
    stations[0]->data().ok = false; // As a camera is left that was lost while the editor was open.
    cycle->BackTrain();
    play("[clamp alarm]");
}

TEST_F(Cycle, AnAlarmCanBeReleasedUnderSettingsThatWereSavedAfterItCame)
{
    start();
    for (const Word option : {Word::CavityOutputs, Word::PulseMode}) {
        play("-1 -2 bad +1 1000ms [clamp ejector alarm]");
        para[option] = 1;
        play("good +2 3000ms []");
        EXPECT_FALSE(state.cycle.inAlarm());
        para[option] = 0;
    }
}

// Out of pulse mode, outputs at rest permit everything.
TEST_F(Cycle, AMouldOpenWhenPulseModeEndsIsJudgedAgain)
{
    start({{Word::PulseMode, 1}, {Word::ProductDetection, 0}});
    play("+1 2000ms [ejector] 500ms [] bad");
    para[Word::PulseMode] = 0;
    play("10ms [clamp alarm]");
}

// A cut that stood would be an OK that nobody gave, and the next one would be lost in it.
// The OK pulse that is on as pulse mode ends would stand as a cut of the ejector that no product is to give back.
TEST_F(Cycle, PulseModeEndsWithTheEjectorAsTheCycleLeftIt)
{
    start({{Word::PulseMode, 1}, {Word::ProductDetection, 0}, {Word::Delay + 1, 5}, {Word::ClampPulse, 20}});
    play("+1 600ms [ejector]");
    para[Word::PulseMode] = 0;
    play("10ms [] -1 +1 [clamp] 600ms [] 2000ms []");
}

TEST_F(Cycle, PulseModeBeginsWithTheOutputsAtRest)
{
    start({{Word::CutEjectorWhenClamping, 1}});
    play("+1 3000ms [ejector] -1");
    para[Word::PulseMode] = 1;
    play("10ms [] +1 1000ms [ejector]");
}

TEST_F(Cycle, AMouldOpenWhenPulseModeBeginsIsJudgedAgain)
{
    start({{Word::ProductDetection, 0}});
    play("+1 2000ms []");
    para[Word::PulseMode] = 1;
    play("10ms [ejector]");
}

// Its verdict would come after the machine, no longer waiting for it, has ejected; in pulse mode its OK would then be
// the mould's.
TEST_F(Cycle, AProductDetectionEndedInItsDelayGivesNoVerdict)
{
    start();
    play("+1 500ms [clamp ejector]");
    para[Word::ProductDetection] = 0;
    para.deriveWords();
    play("10ms [clamp] 600ms [clamp] 2000ms []");
}

TEST_F(Cycle, AProductDetectionEndedInItsDelayGivesNoPulse)
{
    start({{Word::PulseMode, 1}});
    play("+1 500ms []");
    para[Word::ProductDetection] = 0;
    para.deriveWords();
    play("10ms [] 600ms [] 2000ms [ejector]");
}

// No good product is going to give the ejector back.
TEST_F(Cycle, AProductDetectionEndedAfterItsVerdictLeavesNoWindowToCutTheEjector)
{
    start({{Word::TimedEjectorCut, 1}, {Word::EjectorPulse, 5}});
    play("+1 1000ms [clamp]");
    para[Word::ProductDetection] = 0;
    para.deriveWords();
    play("500ms [clamp] 1500ms [] -1 +1 [clamp] 2000ms []");
}

TEST_F(Cycle, AProductDetectionEndedAfterAGoodMouldGivesBackTheEjectorThatTheMouldCut)
{
    start({{Word::CutEjectorWhenClamping, 1}});
    play("+1 1000ms [clamp] 2000ms [ejector]");
    para[Word::ProductDetection] = 0;
    para.deriveWords();
    play("10ms [] -1 +1 [clamp] 2000ms []");
}

// The machine is timed to close after the verdict that the settings before would have given.
// The good mould has cut the ejector until the next good product, which no longer gives it back.
TEST_F(Cycle, ACommitThatEndsTheEjectorControlGivesBackTheEjector)
{
    start({{Word::CutEjectorWhenClamping, 1}});
    play("+1 1000ms [clamp] 2000ms [ejector]");
    para[Word::NoEjectorControl] = 1;
    play("10ms [] -1 +1 [clamp] 3000ms []");
}

TEST_F(Cycle, ACommitInACycleWhoseClampIsCutLateCutsItUntilTheMouldsVerdict)
{
    start({{Word::PreCut, 5}});
    play("+1 [ejector] 1000ms []");
    para[Word::Delay + mouldDetection] = 25;
    play("10ms [clamp] 1900ms [clamp] 200ms []");
}

// Only side A is left in use while a product of side B is in its delay. The product is still side B's, and side A's
// detection would pass a part of side A in its cavity. The next cycle is on side A.
TEST_F(Cycle, ACycleUnderWayKeepsItsSideThroughACommit)
{
    const int twoColor = static_cast<int>(SystemFunction::TwoColor);
    start({{Word::FunctionInForce, twoColor}, {Word::FunctionChosen, twoColor}, {Word::SharedParameters, 0}});
    for (CameraStation* station : stations)
        station->data().liveStore.regions[productDetection].clear();
    play("+1 1000ms [clamp] #0 +4 2000ms [] #3 -1 -4 +1 500ms");
    commit({{Word::SidesInUse, static_cast<int>(MouldSides::Left)}});
    play("[clamp ejector] bad 600ms [clamp ejector alarm] #2 good +2 -2 [clamp] -1 +1 bad 1000ms [clamp] #0");
}

// Its mould too, whose delay begins only after the commit: with the start key of a semi-automatic turntable.
TEST_F(Cycle, ACycleUnderWayJudgesItsMouldOnItsSideAfterACommit)
{
    const int turntable = static_cast<int>(SystemFunction::Turntable);
    start({{Word::FunctionInForce, turntable}, {Word::FunctionChosen, turntable}, {Word::SemiAutomatic, 1}});
    play("+4 500ms");
    commit({{Word::SidesInUse, static_cast<int>(MouldSides::Left)}});
    play("600ms [clamp] #2 +3 -3 bad 2000ms [clamp alarm] #3");
}

// The window of the mould before, still open when a commit ends the timed cut, would end this mould's permission.
TEST_F(Cycle, AGoodMouldAfterACommitThatEndsTheTimedCutsKeepsItsPermission)
{
    start({{Word::ProductDetection, 0}, {Word::Delay + 1, 5}, {Word::TimedClampCut, 1}, {Word::ClampPulse, 20}});
    play("+1 600ms [] -1 +1 [clamp]");
    para[Word::TimedClampCut] = 0;
    play("600ms [] 2000ms []");
}

// On a two-colour mould the machine signals the side that it has turned to, and the cycle under way is still side A's.
TEST_F(Cycle, ACycleUnderWayTakesTheSignalOfItsSideAfterACommit)
{
    const int twoColor = static_cast<int>(SystemFunction::TwoColor);
    start({{Word::FunctionInForce, twoColor}, {Word::FunctionChosen, twoColor}});
    play("+1 1000ms [clamp] #0");
    commit({{Word::SidesInUse, static_cast<int>(MouldSides::Right)}});
    play("+3 -3 bad 2000ms [clamp alarm] #1");
}

// Between cycles the monitor turns to the side at once: a snapshot shows it.
TEST_F(Cycle, ACommitBetweenCyclesTurnsToTheSideLeftInUse)
{
    const int twoColor = static_cast<int>(SystemFunction::TwoColor);
    start({{Word::FunctionInForce, twoColor}, {Word::FunctionChosen, twoColor}});
    commit({{Word::SidesInUse, static_cast<int>(MouldSides::Right)}});
    play("3ms snapshot 3ms #3");
}

TEST_F(Cycle, AGoodMouldBecomesTheTemplateInAutoParts)
{
    start({function(SystemFunction::AutoParts), {Word::TemplateAutoUpdate, 1}});
    play("+1 3000ms []");
    EXPECT_TRUE(QFile::exists("cammer12/template0.bmp"));
    EXPECT_FALSE(QFile::exists("cammer11/template0.bmp"));
}
