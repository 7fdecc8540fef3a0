#include "rig/model/cyclesimulation.h"

#include "cameras/discovery/discovery.h"
#include "cameras/discovery/losswatch.h"
#include "cameras/station/camerastation.h"
#include "cameras/station/picturehandover.h"
#include "core/globals.h"
#include "core/io/controlport.h"
#include "core/io/iothread.h"
#include "core/programfolder.h"
#include "mainwindow/cycle/cyclerules.h"
#include "mainwindow/cycle/decision.h"
#include "mainwindow/cycle/detectioncycle.h"
#include "mainwindow/storage/operationlogstore.h"
#include "mainwindow/storage/productionrecords.h"
#include "platform/clock.h"
#include "records/statistics/resstatisticsparam.h"
#include "records/temperature/temperaturechartdata.h"
#include "rig/model/modelcamera.h"
#include "rig/model/oracle.h"
#include "rig/model/virtualclock.h"
#include "rig/standintools.h"
#include "settings/commit/settingscommit.h"
#include "settings/settingshost.h"
#include "support/panelfixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <opencv2/imgproc.hpp>

#include <deque>
#include <queue>
#include <random>

namespace rig::model {

using namespace std::chrono_literals;
using std::chrono::milliseconds;

qint64 SimulationReport::violationCount() const
{
    qint64 count = 0;
    for (const qint64 number : violations)
        count += number;
    return count;
}

void SimulationReport::add(const SimulationReport& other)
{
    cycles += other.cycles;
    for (auto event = other.events.begin(); event != other.events.end(); ++event)
        events[event.key()] += event.value();
    for (auto violation = other.violations.begin(); violation != other.violations.end(); ++violation)
        violations[violation.key()] += violation.value();
    for (auto example = other.examples.begin(); example != other.examples.end(); ++example) {
        if (!examples.contains(example.key()))
            examples.insert(example.key(), example.value());
    }
}

void keepFilesInMemory()
{
    const QFileInfo memory("/dev/shm");
    if (!qEnvironmentVariableIsSet("TMPDIR") && memory.isDir() && memory.isWritable())
        qputenv("TMPDIR", memory.filePath().toLocal8Bit());
}

namespace {

constexpr int cameraCount = 2;
constexpr int cavitiesPerCamera = 2;
const cv::Size frameSize(64, 32);
constexpr auto framePeriod = 50ms;
// The mould parts this long before it signals that it is open, and the cameras see what it holds from then on.
constexpr auto openingStroke = 300ms;
constexpr int traceLength = 60;

// What a cavity holds, as the machine knows it. A wrong-side part is a part of the first shot of a two-colour mould
// that reached the second side as it was.
enum class Content { Empty, Good, Wrong, WrongSide, Stuck };

enum class Phase { Closed, Open, Ejected };

cv::Rect cavityRect(int cavity)
{
    return {2 + 32 * cavity, 2, 28, 28};
}

cv::Rect partRect(int cavity)
{
    return {8 + 32 * cavity, 8, 16, 16};
}

QString functionName(SystemFunction function)
{
    static const char* const names[] = {"Standard", "Two-color", "Turntable", "Auto parts", "Multi-detection"};
    return names[static_cast<int>(function)];
}

Side otherSide(Side side)
{
    return side == Side::A ? Side::B : Side::A;
}

// Side B of a two-sided mould makes a lighter part, and its product regions see a part of side A as wrong.
constexpr int steel = 200, closedMould = 90, goodPart = 110, goodPartOfSideB = 150, wrongPart = 30;
constexpr int mouldDarkest = 160, productDarkest = 60, productOfSideBDarkest = 130, largestArea = 5;

Region blackArea(int cavity, int darkest)
{
    const cv::Rect box = cavityRect(cavity);
    Region region(ClustomRect(QRect(box.x, box.y, box.width, box.height)), frameSize);
    region.function = RegionFunction::BlackArea;
    region.p2 = darkest;
    region.p3 = largestArea;
    return region;
}

// The monitor's operation log, in its file, and the lines of it that the simulation has not counted yet.
class CountedLog : public OperationLog {
public:
    explicit CountedLog(OperationLogStore& store) : m_store(store) {}

    void InsertRecord(const QString& remark) override
    {
        lines << remark;
        m_store.InsertRecord(remark);
    }

    QStringList lines;

private:
    OperationLogStore& m_store;
};

// The day of the operation log turns at midnight, the production day of the statistics at 08:00.
constexpr int productionDayBegins = 8;

// A chance, as one in so many.
struct Odds {
    int oneIn;
};

class Agenda {
public:
    void at(milliseconds time, std::function<void()> action) { m_items.push({time, m_sequence++, std::move(action)}); }
    milliseconds next() const { return m_items.top().time; }
    void runNext()
    {
        const std::function<void()> action = m_items.top().action;
        m_items.pop();
        action();
    }

private:
    struct Item {
        milliseconds time;
        qint64 sequence;
        std::function<void()> action;

        bool operator>(const Item& other) const
        {
            return std::tie(time, sequence) > std::tie(other.time, other.sequence);
        }
    };
    std::priority_queue<Item, std::vector<Item>, std::greater<>> m_items;
    qint64 m_sequence = 0;
};

} // namespace

class CycleSimulation::Run : private CycleHost, private SettingsHost {
public:
    explicit Run(std::uint64_t seed);
    ~Run() override;

    SimulationReport run(qint64 cycles);

private:
    // Multi-detection: one step of the machine whose movement a stage of the chain permits.
    struct Stage {
        bool judged = false; // An enabled detection permits it; the machine makes the others unasked.
        int input = noTrigger;
        bool notCut = false; // Nothing cuts its output before its verdict.
        milliseconds delay{0};
    };

    // The monitor, as it starts.
    void startMonitor();
    void keepRecords();
    void checkDate();
    void turnDay();
    void drawRegions();
    void restartMonitor();
    void finishOldSetUp();

    // The machine.
    void beginOpening();
    void openMould();
    void chooseSide();
    void eject();
    void closeMould();
    void signal(int input);
    void noteStages();
    void beginStage(int stage);
    void moveStage();
    bool isLastStage() const { return m_stage == static_cast<int>(m_stages.size()) - 1; }
    void giveUpOnCycle();
    void countLogLines();
    void react();
    void watchWait(Oracle::Held held, bool permitted, milliseconds ready);
    void setInput(int input, bool active);
    Sight sight(bool product) const;
    void noteAllowances();

    // The cameras.
    void deliver(int camera);
    void trigger();
    const cv::Mat& render(int camera);
    void stall(int camera);
    void loseCamera(int camera);

    // The operator.
    void answerAlarm();
    void openDoor();
    void resetLatch();
    void latch();
    void releaseCameras(ImageState way);
    void stopForAWhile();
    void resample();
    void snapshot();
    void commitSettings(int tries = 6);
    void drawChain(WizardPara& edit);
    void keepSensible(WizardPara& edit);
    void announceRestart();
    void takeNewChain();
    void forceOn();
    void forceOnWhileHeld(int wait);
    bool operatorCanAct() const;
    bool cameraAway() const;

    // Chances and records.
    bool chance(Odds odds) { return std::uniform_int_distribution<int>(1, odds.oneIn)(m_random) == 1; }
    int between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_random); }
    milliseconds within(milliseconds low, milliseconds high)
    {
        return milliseconds(between(static_cast<int>(low.count()), static_cast<int>(high.count())));
    }
    void count(const QString& event) { ++m_report.events[event]; }
    void violate(const QString& found);
    QString causeOf(const QString& violation) const;
    QString describeMonitor() const;
    void noteMovedFrames();
    void trace(const QString& line);
    milliseconds now() const { return m_clock.now(); }
    int tenths(Word word) const { return gpWPara->value(word) * 100; }
    bool isOn(Word word) const { return gpWPara->isOn(word); }

    // CycleHost
    bool isSettingsScreenShown() const override { return m_settingsShown; }
    bool CheckArea() override;
    // SettingsHost
    MonitorState& monitorState() override { return m_core.state; }
    OperationLog& operationLog() override { return *m_log; }
    CameraStation& station(int camera) override { return *m_stations.at(camera); }
    bool CheckRoot() override { return true; }
    void ChangeCammer() override {}
    void repaintViews() override {}
    void CountWrite() override {}
    void FLushAll() override {}
    void ChangeDetectNum(int /*count*/) override
    {
        m_detectionCountChanged = true;
        m_cycle->takeDetectionCount();
    }
    void refreshSideMenu() override {}
    void ResetComboChooseManualTrig() override {}

    std::mt19937_64 m_random;
    SimulationReport m_report;
    RunningCore m_core;
    // What the monitor keeps through the days, in its files.
    Database m_logDatabase{operationLogDatabase.connection};
    TemperatureChartData m_temperatures;
    std::optional<OperationLogStore> m_logStore;
    std::optional<CountedLog> m_log;
    std::optional<ProductionRecords> m_records;
    ModelCameras m_cameras{cameraCount, frameSize};
    VirtualClock m_clock;
    std::optional<ControlPort> m_port;
    std::vector<std::unique_ptr<CameraStation>> m_ownedStations;
    Stations m_stations;
    std::optional<DetectionCycle> m_cycle;
    Agenda m_agenda;
    std::deque<QString> m_trace;

    // The machine's state. Cavities are counted over all cameras, and hold what the side in view or the stage of a
    // chain shows.
    SystemFunction m_machine = SystemFunction::Standard;
    Side m_side = Side::A;
    int m_openingInput = Input::MouldOpen;
    std::vector<Stage> m_stages;
    int m_stage = 0;
    int m_lastStageInput = noTrigger;
    bool m_cutAll = false; // A row that cuts every later stage has begun in this cycle.
    milliseconds m_stageReady{0};
    bool m_stageMovedLate = false;
    Phase m_phase = Phase::Closed;
    std::vector<Content> m_cavities = std::vector<Content>(cameraCount * cavitiesPerCamera, Content::Empty);
    milliseconds m_openedAt{0};
    milliseconds m_ejectReady{0};
    milliseconds m_closeReady{0};
    std::optional<milliseconds> m_waitingSince;
    int m_waits = 0;
    bool m_waitJudged = false;
    bool m_doorOpen = false;
    bool m_latched = false;
    bool m_okPulsed = false;
    bool m_resetByHand = false; // The setter has reset the machine in this cycle, which then runs to its end.
    bool m_okTerminalClosed = false;
    bool m_ngTerminalClosed = false;
    Allowances m_allowed;
    std::vector<bool> m_cavityOutputsPulsed = std::vector<bool>(cavityOutputCount, false);
    struct Circumstances {
        bool cameraTrouble = false;
        bool productAlarm = false;
        bool doorRelease = false;
        bool settingsCommitted = false;
        bool frameMoved = false;
        bool startedAgain = false;
        bool snapshot = false;
        bool restartAnnounced = false;
        bool functionChanged = false;
        bool closedByHand = false; // The setter closed the cycle before, which never ended.
        bool awaitedFrames = false;
    } m_circumstances;
    int m_lastOutputs = -1;

    // What the cameras and the operator are doing.
    std::vector<milliseconds> m_silentUntil = std::vector<milliseconds>(cameraCount, 0ms);
    struct View {
        int scene = -1;
        cv::Mat frame;
    };
    std::vector<View> m_views = std::vector<View>(cameraCount);
    milliseconds m_cameraSeenAwayAt{-1};
    milliseconds m_cameraTroubleEnds{-1};
    std::vector<bool> m_missesTrigger = std::vector<bool>(cameraCount, false);
    bool m_operatorComing = false;
    bool m_alarmSounding = false;
    milliseconds m_alarmSoundedAt{-1};
    milliseconds m_alarmShownAt{-1};
    bool m_stopped = false;
    bool m_snapshotTried = false;
    bool m_editorOpen = false;
    bool m_settingsShown = false;
    bool m_restartAnnounced = false;
    bool m_detectionCountChanged = false;
    bool m_byHand = false;
    bool m_opening = false;
    bool m_committedWhileParting = false;
    bool m_functionChangedWhileParting = false;
    bool m_closedByHand = false;
};

CycleSimulation::Run::Run(std::uint64_t seed) : m_random(seed)
{
    m_report.seed = seed;
    // Regions are drawn in view coordinates; here the view is as large as a frame.
    gShowW = frameSize.width;
    gShowH = frameSize.height;
    WizardPara& para = *gpWPara;
    // Long enough for a frame after the opening, and for one after the ejection.
    para[Word::Delay + productDetection] = between(1, 10);
    para[Word::Delay + mouldDetection] = between(3, 15);
    para[Word::MouldRedetections] = between(0, 3);
    para[Word::SemiAutomatic] = 0;
    para[Word::KeepProductOkPictures] = 1;
    // Each detection has regions of its own.
    para[Word::SharedParameters] = 0;
    // The seeds take turns at the function that they begin with.
    const int function = static_cast<int>(seed % 5);
    para[Word::FunctionChosen] = para[Word::FunctionInForce] = function;
    // A two-sided machine begins on both sides, so that parts can pass from one to the other; commits narrow it later.
    para[Word::SidesInUse] = para.isTwoSided() ? static_cast<int>(MouldSides::Both) : between(0, 2);
    para[Word::MotionCorrection] = chance({2}) ? motionCorrectionOn : motionCorrectionOff;
    if (para.isMultiDetection())
        drawChain(para);
    keepSensible(para);
    para.deriveWords();
    gDNum = para.detectionCount();
    (void)para.SaveDatatoFile();
    *gpWParaBak = para;

    gDataIn = 0;
    gisSaveFail = {};
    gpControlIO = &m_port.emplace();
    keepRecords();
    m_clock.afterFiring = [this] { react(); };
    startMonitor();

    for (int camera = 0; camera < cameraCount; ++camera)
        m_agenda.at(within(1ms, framePeriod), [this, camera] { deliver(camera); });
    m_agenda.at(1s, [this] { beginOpening(); });
    // The setter samples the templates in the first cycle, as before any production.
    m_agenda.at(500ms, [this] { resample(); });
}

// The log, the pictures, the counters and the statistics in their files, on a clock that begins at six in the morning
// of a day that is the same in every run.
void CycleSimulation::Run::keepRecords()
{
    rig::setClock({{2031, 3, 1}, {6, 0}});
    numCamera = cameraCount;
    gisUseStatistics = true;
    m_logStore.emplace(m_logDatabase, m_core.state.access, [](const QString&) {});
    m_log.emplace(*m_logStore);
    m_records.emplace(*m_logStore, m_temperatures);
    m_agenda.at(1min, [this] { checkDate(); });
}

// The minute's look at the clock, and the pictures that were filed meanwhile counted.
void CycleSimulation::Run::checkDate()
{
    m_agenda.at(now() + 1min, [this] { checkDate(); });
    const QString statisticsDay = gpResStatisticsParam->dayName();
    QCoreApplication::sendPostedEvents(&*m_records, QEvent::MetaCall);
    if (gpResStatisticsParam->dayName() != statisticsDay) {
        count("production days ended");
        trace("the statistics begin a new production day");
    }
    const QDate logDay = m_logStore->day();
    m_records->SlotCheckDate();
    if (m_logStore->day() == logDay)
        return;
    count("operation log days ended");
    trace("the operation log begins a new day");
    if (!QFile::exists("RECORD/" + logDay.toString("yyyy-MM-dd") + ".db"))
        violate("an operation log day lost");
}

// Time runs on to a few seconds past the next turn of a day: midnight, for the operation log, or eight o'clock, for the
// statistics.
void CycleSimulation::Run::turnDay()
{
    const QDateTime time = platform::now();
    const QDate today = time.date();
    const bool beforeEight = time.time().hour() < productionDayBegins;
    const QDateTime next =
        beforeEight ? QDateTime(today, QTime(productionDayBegins, 0, 5)) : QDateTime(today.addDays(1), QTime(0, 0, 5));
    count(beforeEight ? "days turned at 08:00" : "days turned at midnight");
    trace("the clock reaches " + next.toString("yyyy-MM-dd hh:mm:ss"));
    rig::setClock(next);
}

// As the program does once its cameras are open: stations with the regions that the setter drew for the function in
// force, and a cycle that starts detecting.
void CycleSimulation::Run::startMonitor()
{
    CheckCameraID();
    for (numCamera = 0; numCamera < cameraCount; ++numCamera) {
        const int slot = numCamera;
        m_ownedStations.push_back(CameraStation::open(slot, cameraList.at(slot), m_core.state.cycle, {&*m_log}));
        m_stations.push_back(m_ownedStations.back().get());
        for (int detection = 0; detection < maxDetections; ++detection)
            QDir().mkpath(templateFolder(slot, detection));
    }
    drawRegions();

    m_cycle.emplace(m_core.state, m_stations, m_clock, static_cast<CycleHost&>(*this), *m_log);
    const CycleEvents* events = &m_cycle->events();
    QObject::connect(events, &CycleEvents::redetectionRequested, [this] { m_cycle->redetect(); });
    // For the trace: what the monitor does that no output shows.
    QObject::connect(events, &CycleEvents::cycleStarted, [this] { trace("the monitor starts a cycle"); });
    QObject::connect(events, &CycleEvents::detectionStarted, [this] { trace("the monitor starts detecting"); });
    QObject::connect(events, &CycleEvents::detectionStopped, [this] { trace("the monitor stops detecting"); });
    QObject::connect(events, &CycleEvents::inputTimedOut, [this] { trace("the monitor misses the machine's input"); });
    QObject::connect(events, &CycleEvents::alarmReleased, [this] { trace("the monitor's alarm is released"); });
    m_cycle->startDetection();
    m_cycle->startPasses();
}

// One region per cavity. A mould's regions find any part; a product's find a wrong one and, on side B of a two-sided
// mould, a part of side A. In a chain every stage but the last judges parts, and the last the emptied mould.
void CycleSimulation::Run::drawRegions()
{
    const auto darkest = [](int detection) {
        if (gpWPara->isMultiDetection())
            return detection == gDNum - 1 ? mouldDarkest : productDarkest;
        if (detection % slotsPerSide == mouldSlot)
            return mouldDarkest;
        return detection == slotsPerSide ? productOfSideBDarkest : productDarkest;
    };
    for (CameraStation* station : m_stations) {
        CammerSingleton& store = station->data().liveStore;
        for (int detection = 0; detection < maxDetections; ++detection) {
            store.regions[detection].clear();
            for (int cavity = 0; cavity < cavitiesPerCamera; ++cavity)
                store.regions[detection].push_back(blackArea(cavity, darkest(detection)));
        }
        for (int cavity = 0; cavity < cavitiesPerCamera; ++cavity)
            store.cavityOutput[cavity] = (station->slot() * cavitiesPerCamera + cavity) % cavityOutputCount;
        // As the editor leaves them after a save.
        station->data().editStore = store;
        (void)store.SaveDatatoFile();
        for (int detection = 0; detection < gDNum; ++detection)
            station->engine().VarTrain(detection);
    }
}

// The setter restarts the panel, as the screen asked after a change of function: the program loads the record saved,
// holds the machine until its cameras are up, and starts detecting, which permits everything.
void CycleSimulation::Run::restartMonitor()
{
    // A start without all cameras asks how many there are to be; the setter plugs them in first.
    bool allPlugged = true;
    for (int camera = 0; camera < cameraCount; ++camera)
        allPlugged = allPlugged && m_cameras.isPlugged(camera);
    if (!operatorCanAct() || !allPlugged) {
        m_agenda.at(now() + 5s, [this] { restartMonitor(); });
        return;
    }
    finishOldSetUp();
    count("monitor restarts");
    trace("operator restarts the monitor");
    m_circumstances.functionChanged = true;
    m_restartAnnounced = false;
    m_allowed.forcedOn = true;
    m_cycle.reset();
    m_stations.clear();
    m_ownedStations.clear();
    gisLost = false;
    // A new process knows nothing of the cycle that the old one was in.
    m_core.state = MonitorState();

    WizardPara& para = *gpWPara;
    para.LoadDatafromFile();
    para[Word::KeepProductOkPictures] = 1;
    takeStartUpSettings(para);
    *gpWParaBak = para;
    gpControlIO->IOResetAllOut();
    gpControlIO->IOSetOut(Output::Clamp, true);
    gpControlIO->IOFlashOut();
    startMonitor();
    // A new function has new templates.
    resample();
}

// A machine that the monitor has held half way through a cycle of the function before can't go on in the set-up of
// the new one: the setter, who sets it up anew, empties the mould and closes it by hand. Auto parts runs the cycle of
// Standard.
void CycleSimulation::Run::finishOldSetUp()
{
    const auto cycleOf = [](SystemFunction function) {
        return function == SystemFunction::AutoParts ? SystemFunction::Standard : function;
    };
    const auto next = static_cast<SystemFunction>(gpWPara->value(Word::FunctionChosen));
    if (m_phase == Phase::Closed || cycleOf(next) == cycleOf(m_machine))
        return;
    count("cycles of the old set-up finished by hand");
    trace("the setter empties the mould and closes it by hand, to set the machine up anew");
    for (Content& content : m_cavities)
        content = Content::Empty;
    m_allowed.forcedOn = true;
    closeMould();
}

CycleSimulation::Run::~Run()
{
    m_cycle.reset();
    m_ownedStations.clear();
    gpControlIO = nullptr;
    gisLost = false;
}

SimulationReport CycleSimulation::Run::run(qint64 cycles)
{
    while (m_report.cycles < cycles) {
        const std::optional<milliseconds> timer = m_clock.nextDue();
        if (!timer || m_agenda.next() <= *timer) {
            m_clock.runBefore(m_agenda.next());
            m_agenda.runNext();
            react();
        } else {
            m_clock.runUntil(*timer);
        }
        if (now() - m_openedAt > 90s && m_phase != Phase::Closed)
            giveUpOnCycle();
    }
    return m_report;
}

// The operation log's lines by kind, their numbers left out.
void CycleSimulation::Run::countLogLines()
{
    static const QRegularExpression number("\\d+");
    static const bool followed = qEnvironmentVariableIsSet("SIM_TRACE");
    QStringList& lines = m_log->lines;
    for (QString& line : lines) {
        if (followed)
            trace("logged: " + line);
        count("log: " + line.replace(number, "#").left(60));
    }
    lines.clear();
}

// Whatever holds the machine, a cycle that does not end in a minute and a half is a fault; the setter clears the mould
// and closes it by hand.
void CycleSimulation::Run::giveUpOnCycle()
{
    violate("a cycle that never ends");
    for (Content& content : m_cavities)
        content = Content::Empty;
    m_allowed.forcedOn = true;
    m_byHand = true;
    m_closedByHand = true;
    closeMould();
}

// A frame from just before the mould's signal shows what the open mould holds, as a real one would.
void CycleSimulation::Run::beginOpening()
{
    m_opening = true;
    chooseSide();
    for (Content& content : m_cavities)
        content = Content::Good;
    // The first cycle's product is sound, since its frames become the templates.
    if (m_report.cycles > 0 && chance({12})) {
        const int cavity = between(0, static_cast<int>(m_cavities.size()) - 1);
        m_cavities[cavity] = Content::Wrong;
        count("wrong products");
        trace(QString("a wrong product in cavity %1").arg(cavity + 1));
    } else if (m_machine == SystemFunction::TwoColor && m_side == Side::B && chance({15})) {
        const int cavity = between(0, static_cast<int>(m_cavities.size()) - 1);
        m_cavities[cavity] = Content::WrongSide;
        count("wrong-side parts");
        trace(QString("a part of side A in cavity %1 of side B").arg(cavity + 1));
    }
    m_agenda.at(now() + openingStroke, [this] { openMould(); });
}

void CycleSimulation::Run::openMould()
{
    countLogLines();
    ++m_report.cycles;
    m_phase = Phase::Open;
    m_openedAt = now();
    m_allowed = {};
    m_allowed.released.assign(cameraCount, false);
    // The setter runs the machine by hand while the alarm of the cycle that he ended stays.
    m_byHand = m_byHand && m_core.state.cycle.inAlarm();
    m_allowed.forcedOn = m_byHand;
    // A snapshot between cycles whose alarm still holds belongs to the cycle that opens under it.
    const bool snapshotHolds = m_circumstances.snapshot && m_core.state.cycle.inAlarm();
    m_circumstances = {};
    m_circumstances.snapshot = snapshotHolds;
    // A commit while the mould parted belongs to the cycle that it opens, whose side or function it may have changed.
    m_circumstances.settingsCommitted = std::exchange(m_committedWhileParting, false);
    m_circumstances.functionChanged = std::exchange(m_functionChangedWhileParting, false);
    m_circumstances.closedByHand = std::exchange(m_closedByHand, false);
    m_okPulsed = false;
    m_resetByHand = false;
    m_cavityOutputsPulsed.assign(cavityOutputCount, false);
    m_waitingSince.reset();
    m_waitJudged = false;
    m_opening = false;
    count("cycles: " + functionName(m_machine));
    noteAllowances();
    m_openingInput = m_machine == SystemFunction::Turntable && m_side == Side::B ? Input::ShiftRight : Input::MouldOpen;
    trace(QString("open, function %1, side %2")
              .arg(static_cast<int>(m_machine))
              .arg(m_side == Side::A ? QString("A") : QString("B")));
    setInput(m_openingInput, true);
    trigger();

    // The machine ejects as soon as the product has been judged, and closes a while after the mould should have been.
    // Only in the one-sided functions does the mould's delay follow the product's; on a two-colour mould it begins
    // with the side's signal after the transfer, and on a turntable with the table's arrival or, semi-automatically,
    // with the start key.
    const milliseconds debounce(tenths(Word::Debounce));
    const milliseconds mouldDelay(tenths(Word::Delay + mouldDetection));
    const bool productFirst = isOn(Word::ProductDetection) && !isOn(Word::SemiAutomatic);
    m_ejectReady = now() + debounce +
                   milliseconds(isOn(Word::ProductDetection) ? tenths(Word::Delay + productDetection) : 100) + 50ms;
    if (m_machine == SystemFunction::TwoColor || (m_machine == SystemFunction::Turntable && isOn(Word::SemiAutomatic)))
        m_closeReady = 0ms;
    else if (m_machine == SystemFunction::Turntable)
        m_closeReady = now() + debounce + mouldDelay + 200ms;
    else
        m_closeReady = now() + debounce + milliseconds(productFirst ? tenths(Word::Delay + productDetection) : 0) +
                       mouldDelay + 200ms;
    if (m_machine == SystemFunction::MultiDetection) {
        noteStages();
        m_lastStageInput = noTrigger;
        m_cutAll = false;
        beginStage(0);
    }

    // What else happens in this cycle, at some moment of it.
    const milliseconds length = m_closeReady - now() + 1s;
    for (int camera = 0; camera < cameraCount; ++camera) {
        m_missesTrigger[camera] = chance({40});
        if (chance({60}))
            m_agenda.at(now() + within(0ms, length), [this, camera] { stall(camera); });
        if (chance({250}))
            m_agenda.at(now() + within(0ms, length), [this, camera] { loseCamera(camera); });
    }
    if (chance({300}))
        m_agenda.at(now() + within(0ms, length), [this] { stopForAWhile(); });
    if (chance({400}))
        m_agenda.at(now() + within(0ms, length), [this] { resample(); });
    if (chance({150}))
        m_agenda.at(now() + within(0ms, length), [this] { snapshot(); });
    if (chance({60}))
        m_agenda.at(now() + within(0ms, length), [this] { commitSettings(); });
    if (chance({100}))
        m_agenda.at(now() + within(0ms, length), [this] { turnDay(); });
}

// The side in view when the mould opens. A two-colour mould shows the side that its last signal named, and turns to the
// other after the transfer when both are worked; a turntable brings each side in turn.
void CycleSimulation::Run::chooseSide()
{
    const SystemFunction function = gpWPara->function();
    const std::optional<Side> only = gpWPara->onlySide();
    if (!isTwoSided(function))
        m_side = Side::A;
    else if (only)
        m_side = *only;
    else if (function != m_machine)
        // The setter sets the machine up on the side that the monitor expects.
        m_side = function == SystemFunction::TwoColor ? m_core.state.cycle.side : Side::A;
    else if (function == SystemFunction::Turntable)
        m_side = otherSide(m_side);
    m_machine = function;
}

// A signal of the machine to the monitor: an edge that stays long enough for the debounce time to confirm it, the one
// in force as it rises, which a commit may have changed since the signal was due.
void CycleSimulation::Run::signal(int input)
{
    m_agenda.at(now() + 100ms, [this, input] {
        setInput(input, true);
        trigger();
        m_agenda.at(now() + 100ms + milliseconds(tenths(Word::Debounce)), [this, input] { setInput(input, false); });
    });
}

void CycleSimulation::Run::eject()
{
    noteAllowances();

    const Sight product = sight(true);
    if (const std::optional<QString> violation = Oracle::judgeEjection(product, m_allowed, m_cavityOutputsPulsed))
        violate(*violation);
    else if (!product.isClean())
        count("wrong products held or sorted");

    m_phase = Phase::Ejected;
    m_okPulsed = false;
    for (Content& content : m_cavities)
        content = Content::Empty;
    if (chance({10})) {
        const int cavity = between(0, static_cast<int>(m_cavities.size()) - 1);
        m_cavities[cavity] = Content::Stuck;
        count("stuck parts");
        trace(QString("a part sticks in cavity %1").arg(cavity + 1));
        if (chance({3})) {
            m_agenda.at(now() + within(20ms, 3000ms), [this, cavity] {
                if (m_cavities[cavity] == Content::Stuck && m_phase == Phase::Ejected) {
                    m_cavities[cavity] = Content::Empty;
                    count("stuck parts that fell out");
                    trace("a stuck part falls out");
                }
            });
        }
    }
    trace("eject");
    m_waitingSince.reset();
    m_waitJudged = false;
    const bool semi = isOn(Word::SemiAutomatic);
    const milliseconds signalled = 100ms + milliseconds(tenths(Word::Debounce));
    const milliseconds mouldDelay(tenths(Word::Delay + mouldDetection));
    switch (m_machine) {
    case SystemFunction::TwoColor:
        if (!gpWPara->onlySide())
            m_side = otherSide(m_side);
        trace(QString("the mould turns to side %1").arg(m_side == Side::A ? "A" : "B"));
        signal(m_side == Side::A ? Input::LeftMould : Input::RightMould);
        m_closeReady = now() + signalled + mouldDelay + 200ms;
        break;
    case SystemFunction::Turntable:
        // The start key, which only the semi-automatic operation waits for.
        if (semi)
            signal(Input::EjectorBack);
        m_closeReady = std::max(m_closeReady, now() + (semi ? signalled + mouldDelay : 0ms) + 200ms);
        break;
    default:
        signal(Input::EjectorBack);
        m_closeReady = std::max(m_closeReady, now() + (semi ? signalled : 0ms) + mouldDelay + 200ms);
        break;
    }
}

// Multi-detection: the stages of the chain in force, as the IO rows of the record set them.
void CycleSimulation::Run::noteStages()
{
    const WizardPara& para = *gpWPara;
    m_stages.assign(gDNum, {});
    for (int index = 0; index < gDNum; ++index) {
        Stage& stage = m_stages[index];
        // A commit that changes the function into or out of the chain derives nothing until the next start: the
        // stages in force go on meanwhile, the first one judged or not as product detection was when they were made.
        const int row = para[Word::StageRowInForce + index];
        stage.judged = row != noRow && para.isEnabled(index);
        if (!stage.judged)
            continue;
        stage.input = para[Word::TriggerInput + index];
        stage.notCut = static_cast<CutMode>(para[Word::RowCutMode + row]) == CutMode::Nothing;
        stage.delay = milliseconds(tenths(Word::Delay + index));
    }
}

// The machine signals the stage, unless the stage before had the same trigger, after which the monitor goes on by
// itself; the stage's view then holds what that step of the machine should show.
void CycleSimulation::Run::beginStage(int stage)
{
    m_stage = stage;
    m_okPulsed = false;
    m_waitingSince.reset();
    m_waitJudged = false;
    if (stage > 0) {
        for (Content& content : m_cavities)
            content = isLastStage() || !m_stages[stage].judged ? Content::Empty : Content::Good;
        if (isLastStage() && chance({10})) {
            const int cavity = between(0, static_cast<int>(m_cavities.size()) - 1);
            m_cavities[cavity] = Content::Stuck;
            count("stuck parts");
            trace(QString("a part sticks in cavity %1").arg(cavity + 1));
        } else if (!isLastStage() && m_stages[stage].judged && chance({12})) {
            const int cavity = between(0, static_cast<int>(m_cavities.size()) - 1);
            m_cavities[cavity] = Content::Wrong;
            count("wrong parts at a stage");
            trace(QString("a wrong part in cavity %1 at stage %2").arg(cavity + 1).arg(stage + 1));
        }
    }
    const Stage& step = m_stages[stage];
    if (!step.judged) {
        m_stageReady = now();
        return;
    }
    const milliseconds debounce(tenths(Word::Debounce));
    trace(QString("stage %1 begins: input %2, %3 ms").arg(stage + 1).arg(step.input).arg(step.delay.count()));
    if (m_lastStageInput == noTrigger && step.input == Input::MouldOpen)
        m_stageReady = now() + debounce + step.delay + 50ms;
    else if (step.input == m_lastStageInput) {
        // The monitor took this stage up at the verdict before, 50 ms before the movement that came on time, or at
        // once when it came late. The machine's sequence fires the cameras at every step, also at this one.
        m_stageReady = now() + step.delay + (m_stageMovedLate ? 50ms : 0ms);
        m_agenda.at(now() + 100ms, [this] { trigger(); });
    } else {
        signal(step.input);
        m_stageReady = now() + 100ms + debounce + step.delay + 50ms;
    }
    m_lastStageInput = step.input;
    m_allowed.notCut = step.notCut && !m_cutAll;
    if (!step.notCut && static_cast<CutMode>(gpWPara->value(
                            Word::RowCutMode + gpWPara->value(Word::StageRowInForce + stage))) == CutMode::All)
        m_cutAll = true;
}

// The machine makes the stage's movement; the last stage's is the closing.
void CycleSimulation::Run::moveStage()
{
    if (isLastStage())
        return closeMould();
    noteAllowances();
    m_stageMovedLate = now() > m_stageReady + 10ms;
    if (m_stages[m_stage].judged) {
        const Sight view = sight(true);
        if (const std::optional<QString> violation =
                Oracle::judgeStage(m_stage, view, m_allowed, m_cavityOutputsPulsed))
            violate(*violation);
        else if (!view.isClean())
            count("wrong parts held at a stage, or let pass");
        trace(QString("stage %1 moves").arg(m_stage + 1));
    }
    beginStage(m_stage + 1);
}

void CycleSimulation::Run::closeMould()
{
    noteAllowances();
    const Sight mould = sight(false);
    if (const std::optional<QString> violation = Oracle::judgeClosing(mould, m_allowed))
        violate(*violation);
    else if (!mould.isClean())
        count("stuck parts released by the operator or an option");
    trace("close");
    m_phase = Phase::Closed;
    for (Content& content : m_cavities)
        content = Content::Empty;
    m_waitingSince.reset();
    setInput(m_openingInput, false);
    m_agenda.at(now() + within(200ms, 1500ms), [this] { beginOpening(); });
}

// After every step of the cycle and of the model: the machine does what the outputs now let it.
void CycleSimulation::Run::react()
{
    int word = 0;
    {
        const std::lock_guard lock(pMutexIO);
        word = gDataOut;
    }
    const Terminals terminals(*gpWPara, word);
    if (word != m_lastOutputs) {
        m_lastOutputs = word;
        noteMovedFrames();
        QString outputs;
        for (int output = 0; output < Output::Count; ++output)
            outputs += (word >> output & 1) != 0 ? QString(" %1").arg(output + 1) : QString();
        trace(QString("outputs clamp %1 ejector %2 alarm %3 (terminals on:%4); %5")
                  .arg(terminals.clampPermitted() ? "permitted" : "cut")
                  .arg(terminals.ejectionPermitted() ? "permitted" : "cut")
                  .arg(terminals.alarmSounds() ? "on" : "off")
                  .arg(outputs)
                  .arg(describeMonitor()));
    }

    for (int output = 0; output < cavityOutputCount; ++output)
        m_cavityOutputsPulsed[output] = m_cavityOutputsPulsed[output] || terminals.cavityMarked(output);
    if (terminals.alarmSounds() && !m_alarmSounding) {
        count("alarms");
        trace("ALARM");
        const bool ofProduct = m_machine == SystemFunction::MultiDetection ? m_stage == 0 : m_phase == Phase::Open;
        m_circumstances.productAlarm = m_circumstances.productAlarm || ofProduct;
    }
    if (terminals.alarmSounds() || m_core.state.cycle.inAlarm())
        m_alarmSoundedAt = now();
    if (m_core.state.cycle.inAlarm())
        m_alarmShownAt = now();
    // The operator sees the alarm on the screen, and comes.
    if (m_core.state.cycle.inAlarm() && !m_operatorComing && !m_doorOpen) {
        m_operatorComing = true;
        m_agenda.at(now() + within(500ms, 6000ms), [this] { answerAlarm(); });
    }
    m_alarmSounding = terminals.alarmSounds();

    // In pulse mode the outputs carry an OK pulse (the ejector's output alone) or an NG pulse (the clamp's, with the
    // alarm), not permissions. The machine sees a pulse as its terminal closing, and notes each one that closes after
    // its phase began: it goes on after an OK pulse and stops at an NG one. A pulse that runs on into the next one is
    // a single closing.
    const bool pulses = isOn(Word::PulseMode);
    const bool okClosed =
        pulses && !terminals.ejectionPermitted() && terminals.clampPermitted() && !terminals.alarmSounds();
    const bool ngClosed = pulses && terminals.alarmSounds();
    const bool okCloses = !std::exchange(m_okTerminalClosed, okClosed) && okClosed;
    const bool ngCloses = !std::exchange(m_ngTerminalClosed, ngClosed) && ngClosed;
    m_circumstances.awaitedFrames = m_circumstances.awaitedFrames || m_cycle->awaitsFreshFrames();
    if (m_latched || m_doorOpen)
        return;
    if (m_machine == SystemFunction::MultiDetection) {
        if (m_phase != Phase::Open || now() < m_stageReady)
            return;
        const bool permitted =
            !m_stages[m_stage].judged || terminals.stagePermitted(m_stage, static_cast<int>(m_stages.size()));
        watchWait(isLastStage() ? Oracle::Held::Clamp : Oracle::Held::Stage, permitted, m_stageReady);
        if (permitted)
            moveStage();
        return;
    }
    if (m_phase != Phase::Closed) {
        m_okPulsed = m_okPulsed || okCloses;
        if (ngCloses && !m_okPulsed)
            return latch();
    }
    if (m_phase == Phase::Open && now() >= m_ejectReady) {
        const bool mayEject =
            pulses ? m_okPulsed || m_resetByHand || !isOn(Word::ProductDetection) : terminals.ejectionPermitted();
        watchWait(Oracle::Held::Ejector, mayEject, m_ejectReady);
        if (mayEject)
            eject();
    } else if (m_phase == Phase::Ejected && now() >= m_closeReady) {
        const bool mayClose = pulses ? m_okPulsed || m_resetByHand : terminals.clampPermitted();
        watchWait(Oracle::Held::Clamp, mayClose, m_closeReady);
        if (mayClose)
            closeMould();
    }
}

void CycleSimulation::Run::watchWait(Oracle::Held held, bool permitted, milliseconds ready)
{
    if (permitted || m_doorOpen) {
        m_waitingSince.reset();
        return;
    }
    if (!m_waitingSince) {
        m_waitingSince = std::max(ready, now());
        ++m_waits;
    }
    // Held is what it has been since the alarm was over and the cameras were back.
    if (gisLost || cameraAway())
        m_cameraSeenAwayAt = now();
    const milliseconds heldSince = std::max({*m_waitingSince, m_alarmSoundedAt, m_cameraSeenAwayAt});
    const auto waited = std::chrono::duration_cast<std::chrono::seconds>(now() - heldSince);
    if (m_alarmSounding && !m_core.state.cycle.inAlarm()) {
        // An alarm that the screen does not show can't be released either; someone comes all the same.
        const milliseconds unexplainedSince = std::max({*m_waitingSince, m_alarmShownAt, m_cameraSeenAwayAt});
        if (!m_waitJudged && now() - unexplainedSince >= std::chrono::seconds(Oracle::longestHonestWait)) {
            m_waitJudged = true;
            count("held with the alarm output on and no alarm on the screen");
            trace("the alarm sounds, but the screen shows none");
            m_agenda.at(now() + 5s, [this, wait = m_waits] { forceOnWhileHeld(wait); });
        }
        return;
    }
    if (m_waitJudged || waited.count() < Oracle::longestHonestWait)
        return;

    m_waitJudged = true;
    Oracle::Wait wait;
    wait.seconds = static_cast<int>(waited.count());
    wait.alarmSounded = m_alarmSounding || m_core.state.cycle.inAlarm();
    wait.cameraAway = gisLost || cameraAway();
    const int timeout = gpWPara->value(Word::InputTimeout);
    wait.inputTimeout = timeout > 0 && now() - m_openedAt >= std::chrono::seconds(timeout);
    // While templates are sampled nothing is decided: the setter runs the machine through a cycle by hand.
    const bool sampling = m_core.state.cycle.run == RunState::Sampling;
    wait.operatorBusy = m_stopped || m_editorOpen || m_settingsShown || m_restartAnnounced || sampling;
    if (const std::optional<QString> violation = Oracle::judgeWait(wait, held))
        violate(*violation);
    else
        count("long waits with a reason");
    // Someone comes to see why the machine stands, and comes again while it does.
    m_agenda.at(now() + 5s, [this, wait = m_waits] { forceOnWhileHeld(wait); });
}

void CycleSimulation::Run::forceOnWhileHeld(int wait)
{
    if (!m_waitingSince || wait != m_waits)
        return;
    forceOn();
    m_agenda.at(now() + 20s, [this, wait] { forceOnWhileHeld(wait); });
}

void CycleSimulation::Run::setInput(int input, bool active)
{
    const std::lock_guard lock(pMutexIO);
    gDataIn = active ? gDataIn | 1 << input : gDataIn & ~(1 << input);
}

Sight CycleSimulation::Run::sight(bool product) const
{
    Sight sight;
    sight.offending.assign(cameraCount, false);
    for (int cavity = 0; cavity < static_cast<int>(m_cavities.size()); ++cavity) {
        const Content content = m_cavities[cavity];
        const bool offends =
            product ? content == Content::Wrong || content == Content::WrongSide : content != Content::Empty;
        if (offends) {
            sight.offending[cavity / cavitiesPerCamera] = true;
            sight.cavities.push_back(cavity);
        }
    }
    return sight;
}

// An option that held at any moment of the cycle may explain what the machine did in it.
void CycleSimulation::Run::noteAllowances()
{
    m_allowed.stopped = m_allowed.stopped || m_stopped;
    m_allowed.sampling = m_allowed.sampling || m_editorOpen || m_core.state.cycle.run == RunState::Sampling;
    m_allowed.productUnchecked =
        m_allowed.productUnchecked || !isOn(Word::ProductDetection) || isOn(Word::NoEjectorControl);
    m_allowed.sorting = m_allowed.sorting || isOn(Word::CavityOutputs);
}

// A camera off its trigger input streams, also while the monitor has it run free for a picture of its own.
void CycleSimulation::Run::deliver(int camera)
{
    m_agenda.at(now() + framePeriod, [this, camera] { deliver(camera); });
    ModelCamera* device = m_cameras.device(camera);
    if (!device || device->isTriggered() || now() < m_silentUntil[camera])
        return;
    device->deliver(render(camera));
}

// The machine's signals fire the cameras that wait for a trigger, after their exposure.
void CycleSimulation::Run::trigger()
{
    for (int camera = 0; camera < cameraCount; ++camera) {
        ModelCamera* device = m_cameras.device(camera);
        if (!device || !device->isTriggered())
            continue;
        if (m_missesTrigger[camera]) {
            m_missesTrigger[camera] = false;
            count("missed triggers");
            m_circumstances.cameraTrouble = true;
            trace(QString("camera %1 misses its trigger").arg(camera + 1));
            continue;
        }
        m_agenda.at(now() + 20ms, [this, camera] {
            if (ModelCamera* device = m_cameras.device(camera); device && now() >= m_silentUntil[camera])
                device->deliver(render(camera));
        });
    }
}

// A camera sees the same for many frames; its picture is drawn again only when that changes.
const cv::Mat& CycleSimulation::Run::render(int camera)
{
    int scene = 0;
    const bool apart = m_phase != Phase::Closed || m_opening;
    if (apart) {
        scene = m_side == Side::A ? 1 : 2;
        for (int cavity = 0; cavity < cavitiesPerCamera; ++cavity)
            scene = scene * 8 + static_cast<int>(m_cavities[camera * cavitiesPerCamera + cavity]);
    }
    View& view = m_views[camera];
    if (std::exchange(view.scene, scene) == scene && !view.frame.empty())
        return view.frame;

    cv::Mat& frame = view.frame;
    frame.create(frameSize, CV_8UC1);
    if (!apart) {
        frame.setTo(closedMould);
        return frame;
    }
    frame.setTo(steel);
    for (int cavity = 0; cavity < cavitiesPerCamera; ++cavity) {
        const Content content = m_cavities[camera * cavitiesPerCamera + cavity];
        if (content == Content::Wrong)
            frame(partRect(cavity)).setTo(wrongPart);
        else if (content != Content::Empty)
            frame(partRect(cavity))
                .setTo(content == Content::WrongSide || m_side == Side::A ? goodPart : goodPartOfSideB);
    }
    return frame;
}

void CycleSimulation::Run::stall(int camera)
{
    const milliseconds length = within(100ms, 8000ms);
    count("camera stalls");
    m_circumstances.cameraTrouble = true;
    trace(QString("camera %1 stalls for %2 ms").arg(camera + 1).arg(length.count()));
    m_silentUntil[camera] = std::max(m_silentUntil[camera], now() + length);
    m_cameraTroubleEnds = std::max(m_cameraTroubleEnds, m_silentUntil[camera]);
}

void CycleSimulation::Run::loseCamera(int camera)
{
    if (!m_cameras.isPlugged(camera))
        return;
    const milliseconds length = within(300ms, 10000ms);
    count("camera losses");
    m_circumstances.cameraTrouble = true;
    trace(QString("camera %1 unplugged for %2 ms").arg(camera + 1).arg(length.count()));
    m_cameras.plug(camera, false);
    m_cameraTroubleEnds = std::max(m_cameraTroubleEnds, now() + length);
    m_agenda.at(now() + length, [this, camera] {
        trace(QString("camera %1 plugged in").arg(camera + 1));
        m_cameras.plug(camera, true);
        count("camera returns");
    });
}

// An operator comes to the alarm and releases it in one of the ways that the editor offers.
void CycleSimulation::Run::answerAlarm()
{
    m_operatorComing = false;
    if (!m_core.state.cycle.inAlarm())
        return;
    const int way = between(1, 20);
    if (way <= 9) {
        openDoor();
    } else if (way <= 12) {
        count("releases: re-detected");
        trace("operator: re-detected");
        m_cycle->redetect();
    } else if (way <= 15) {
        count("releases: don't detect");
        releaseCameras(ImageState::ReleasedByDontDetect);
    } else if (way <= 17) {
        count("releases: add as template");
        releaseCameras(ImageState::ReleasedAsTemplate);
    } else {
        count("releases: don't detect, all cameras");
        trace("operator: don't detect, all cameras");
        m_allowed.released.assign(cameraCount, true);
        m_cycle->releaseAllCameras();
    }
}

// A machine that is wired for pulses stops at one of NG itself, until the setter resets it.
void CycleSimulation::Run::latch()
{
    if (m_latched)
        return;
    m_latched = true;
    count("NG pulses latched by the machine");
    trace("the machine stops at an NG pulse");
    m_agenda.at(now() + within(500ms, 6000ms), [this] { resetLatch(); });
}

void CycleSimulation::Run::resetLatch()
{
    trace("operator clears the mould and resets the machine");
    for (Content& content : m_cavities) {
        if (content == Content::Wrong || content == Content::Stuck) {
            content = Content::Empty;
            count("parts taken out by the operator");
        }
    }
    m_latched = false;
    m_resetByHand = true;
    m_allowed.forcedOn = true;
}

// The operator opens the safety door, takes out what should not be there and shuts the door again.
void CycleSimulation::Run::openDoor()
{
    count("releases: safety door");
    m_circumstances.doorRelease = true;
    trace("operator opens the door");
    m_doorOpen = true;
    setInput(Input::SafetyDoor, true);
    m_agenda.at(now() + within(500ms, 3000ms), [this] {
        for (Content& content : m_cavities) {
            if (content == Content::Wrong || content == Content::Stuck) {
                content = Content::Empty;
                count("parts taken out by the operator");
            }
        }
        trace("operator shuts the door");
        setInput(Input::SafetyDoor, false);
        m_doorOpen = false;
    });
}

// Leaves the cameras that show NG out, and re-detects the rest.
void CycleSimulation::Run::releaseCameras(ImageState way)
{
    for (int camera = 0; camera < cameraCount; ++camera) {
        if (m_stations[camera]->data().ok)
            continue;
        trace(QString("operator releases camera %1").arg(camera + 1));
        m_allowed.released[camera] = true;
        m_cycle->releaseCamera(*m_stations[camera], way);
    }
    m_cycle->redetect();
}

bool CycleSimulation::Run::cameraAway() const
{
    for (int camera = 0; camera < cameraCount; ++camera) {
        if (!m_cameras.isPlugged(camera) || now() < m_silentUntil[camera])
            return true;
    }
    return false;
}

bool CycleSimulation::Run::operatorCanAct() const
{
    const CycleState& state = m_core.state.cycle;
    return !state.inAlarm() && !m_editorOpen && !m_settingsShown && !m_stopped && state.run == RunState::Running;
}

void CycleSimulation::Run::stopForAWhile()
{
    if (!operatorCanAct())
        return;
    count("detection stopped");
    trace("operator stops the detection");
    m_stopped = true;
    m_allowed.stopped = true;
    m_cycle->stopDetection();
    m_agenda.at(now() + within(500ms, 8000ms), [this] {
        trace("operator starts the detection");
        m_cycle->startDetection();
        m_stopped = false;
        m_allowed.forcedOn = true;
        m_circumstances.startedAgain = true;
    });
}

void CycleSimulation::Run::resample()
{
    if (!operatorCanAct())
        return;
    count("resamples");
    trace("operator resamples");
    m_allowed.sampling = true;
    m_cycle->startSampling();
}

bool CycleSimulation::Run::CheckArea()
{
    m_editorOpen = true;
    m_allowed.sampling = true;
    m_agenda.at(now() + within(300ms, 4000ms), [this] {
        trace("operator closes the editor");
        m_editorOpen = false;
        m_cycle->BackTrain();
    });
    return true;
}

void CycleSimulation::Run::snapshot()
{
    if (!operatorCanAct())
        return;
    const int slot = between(productSlot, mouldSlot);
    count("manual snapshots");
    m_circumstances.snapshot = true;
    trace(QString("operator takes a snapshot of slot %1").arg(slot));
    m_cycle->requestSnapshot(slot);
}

// The operator changes a few settings on the settings screen and confirms them.
void CycleSimulation::Run::commitSettings(int tries)
{
    // A setter who finds the machine in an alarm comes back a little later.
    if (!operatorCanAct()) {
        if (tries > 1)
            m_agenda.at(now() + 5s, [this, tries] { commitSettings(tries - 1); });
        return;
    }
    m_settingsShown = true;
    m_agenda.at(now() + within(200ms, 3000ms), [this] {
        m_settingsShown = false;
        if (m_core.state.cycle.inAlarm())
            return;
        struct Choice {
            Word word;
            int low;
            int high;
        };
        static const Choice choices[] = {
            {Word::PulseMode, 0, 1},
            {Word::CavityOutputs, 0, 1},
            {Word::NoEjectorControl, 0, 1},
            {Word::CutEjectorOnlyOnAlarm, 0, 1},
            {Word::CutClampOnlyOnAlarm, 0, 1},
            {Word::PreCut, 0, 10},
            {Word::TimedClampCut, 0, 1},
            {Word::ClampPulse, 10, 20},
            {Word::TimedEjectorCut, 0, 1},
            {Word::EjectorPulse, 5, 20},
            {Word::CutEjectorWhenClamping, 0, 1},
            {Word::CutClampWhenStopped, 0, 1},
            {Word::SemiAutomatic, 0, 1},
            {Word::ProductDetection, 0, 1},
            {Word::MouldRedetections, 0, 5},
            {Word::Delay + productDetection, 1, 10},
            {Word::Delay + mouldDetection, 3, 15},
            {Word::Debounce, 0, 3},
            {Word::DoorTriggersDetection, 0, 1},
            {Word::InputTimeout, 0, 120},
            {Word::ExternalTrigger, 0, 1},
            {Word::ContactType + Output::Clamp, 0, 1},
            {Word::ContactType + Output::Ejector, 0, 1},
            {Word::ContactType + Output::Alarm, 0, 1},
            {Word::TemplateAutoUpdate, 0, 1},
            {Word::MotionCorrection, motionCorrectionOff, motionCorrectionOn},
            {Word::FunctionChosen, 0, 4},
            {Word::SidesInUse, 0, 2},
            // Stands for a new chain of the Multi-detection function, drawn on the IO assignment screen.
            {Word::MultiDetectionCount, 2, 8},
        };
        WizardPara& edit = *gpWParaBak;
        edit = *gpWPara;
        QStringList changes;
        bool newChain = false;
        for (int change = between(1, 4); change > 0; --change) {
            const Choice& choice = choices[between(0, std::size(choices) - 1)];
            const int value = between(choice.low, choice.high);
            if (choice.word == Word::MultiDetectionCount) {
                newChain = true;
                continue;
            }
            edit[choice.word] = value;
            changes << QString("%1=%2").arg(static_cast<int>(choice.word)).arg(value);
        }
        // The screen offers the contact types of the chain's own terminals only while the chain is in force.
        if (gpWPara->isMultiDetection() && chance({3})) {
            const Word contact = Word::ContactType + between(Output::Reserve, Output::Count - 1);
            edit[contact] = between(0, 1);
            changes << QString("%1=%2").arg(static_cast<int>(contact)).arg(edit[contact]);
        }
        // A setter changes the function as often as the machine's mould, which is the reason to commit a quarter of
        // the time.
        if (chance({4})) {
            edit[Word::FunctionChosen] = between(0, 4);
            changes << QString("%1=%2").arg(static_cast<int>(Word::FunctionChosen)).arg(edit[Word::FunctionChosen]);
        }
        const bool choosesChain =
            static_cast<SystemFunction>(edit[Word::FunctionChosen]) == SystemFunction::MultiDetection;
        if (choosesChain && (newChain || edit[Word::FunctionChosen] != gpWPara->value(Word::FunctionChosen))) {
            drawChain(edit);
            changes << QString("chain of %1").arg(edit[Word::MultiDetectionCount]);
        }
        keepSensible(edit);
        count("settings commits");
        m_committedWhileParting = m_opening;
        m_circumstances.settingsCommitted = true;
        trace("operator commits " + changes.join(' '));
        const WizardPara before = *gpWPara;
        m_detectionCountChanged = false;
        SettingsCommit commit(static_cast<SettingsHost&>(*this));
        const std::vector<Text> messages = commit.apply();
        commit.finish();
        const bool functionChanged = gpWPara->value(Word::FunctionChosen) != before.value(Word::FunctionChosen);
        m_circumstances.functionChanged = m_circumstances.functionChanged || functionChanged;
        m_functionChangedWhileParting = m_opening && functionChanged;
        if (gpWPara->function() != before.function())
            count("function changes at once, to " + functionName(gpWPara->function()));
        const auto rewired = [&] {
            for (int word = static_cast<int>(Word::StageRow); word < static_cast<int>(Word::InputName); ++word) {
                if (gpWPara->value(static_cast<Word>(word)) != before.value(static_cast<Word>(word)))
                    return true;
            }
            return false;
        };
        if (m_detectionCountChanged || (gpWPara->isMultiDetection() && rewired()))
            takeNewChain();
        if (std::find(messages.begin(), messages.end(), Text::ParametersNeedRestart) != messages.end())
            announceRestart();
    });
}

// A chain as the IO assignment screen allows it: each row owns a run of stages after those of the rows before it and
// triggers on an input no lower than theirs; a stage may have no row, but the last has one.
void CycleSimulation::Run::drawChain(WizardPara& edit)
{
    const int stages = chance({4}) ? between(2, maxDetections) : between(2, 4);
    edit[Word::MultiDetectionCount] = stages;
    int row = 0;
    int trigger = chance({4}) ? 1 : 0;
    for (int stage = 0; stage < maxDetections; ++stage) {
        const bool owned = stage < stages && (stage == stages - 1 || !chance({5}));
        edit[Word::StageRow + stage] = owned ? row : noRow;
        if (owned && stage < stages - 1 && chance({2}))
            ++row;
        edit[Word::Delay + stage] = between(3, 10);
    }
    for (int each = 0; each < maxDetections; ++each) {
        // Terminal 9, the last that a trigger may take, is left out: the cycle reads eight inputs.
        edit[Word::RowTrigger + each] = std::min({trigger, stages - 1, 6});
        edit[Word::RowCutMode + each] = between(0, 2);
        trigger += between(0, 1);
    }
}

// What a setter who knows the machine leaves alone or sets with care. Stages need the time to show their view; a
// turntable's mould is judged after the ejection. A chain drives the reserve and the cavities' terminals itself, and
// its stages are not pulses.
void CycleSimulation::Run::keepSensible(WizardPara& edit)
{
    const auto is = [&](SystemFunction function) {
        return static_cast<SystemFunction>(edit[Word::FunctionChosen]) == function ||
               static_cast<SystemFunction>(edit[Word::FunctionInForce]) == function;
    };
    if (is(SystemFunction::MultiDetection)) {
        edit[Word::PulseMode] = 0;
        edit[Word::ReserveOutputUse] = 0;
        if (edit[Word::MultiDetectionCount] > 2)
            edit[Word::CavityOutputs] = 0;
        for (int stage = 0; stage < maxDetections; ++stage)
            edit[Word::Delay + stage] = std::max(edit[Word::Delay + stage], 3);
    }
    if (is(SystemFunction::Turntable) && !edit.isOn(Word::SemiAutomatic))
        edit[Word::Delay + mouldDetection] =
            std::max(edit[Word::Delay + mouldDetection], edit[Word::Delay + productDetection] + 3);
}

// The screen says that a change of function needs a restart, and the setter does it within a minute: the monitor may
// hold the machine until then.
void CycleSimulation::Run::announceRestart()
{
    if (m_restartAnnounced)
        return;
    m_restartAnnounced = true;
    m_circumstances.restartAnnounced = true;
    trace("the screen asks for a restart");
    m_agenda.at(now() + within(1s, 60s), [this] { restartMonitor(); });
}

// A new chain is in force at once: the setter draws the regions of its last stage, and the machine, rewired in the
// middle of its cycle, waits for the clamp.
void CycleSimulation::Run::takeNewChain()
{
    drawRegions();
    if (m_machine != SystemFunction::MultiDetection || m_phase != Phase::Open)
        return;
    noteStages();
    for (Content& content : m_cavities)
        content = content == Content::Stuck ? content : Content::Empty;
    m_stage = static_cast<int>(m_stages.size()) - 1;
    m_stageReady = now() + m_stages.back().delay + 200ms;
    m_waitingSince.reset();
    m_waitJudged = false;
    // Whatever the old chain left uncut stays so.
    m_allowed.notCut = m_allowed.notCut || m_stages.back().notCut;
}

// Someone who finds the machine standing for no reason starts the detection afresh.
void CycleSimulation::Run::forceOn()
{
    if (m_core.state.cycle.inAlarm() || m_editorOpen)
        return;
    // First a snapshot, which judges what the mould holds now; if that does not help, a start afresh.
    if (std::exchange(m_snapshotTried, !m_snapshotTried)) {
        count("held machines started afresh");
        trace("operator starts the held machine afresh");
        m_allowed.forcedOn = true;
        m_cycle->stopDetection();
        m_cycle->startDetection();
        return;
    }
    count("held machines given a snapshot");
    trace("operator takes a snapshot of the held machine");
    m_cycle->requestSnapshot(m_phase == Phase::Open ? productSlot : mouldSlot);
}

// Outputs change as a decision is made, and then the working frame is the one that was inspected.
void CycleSimulation::Run::noteMovedFrames()
{
    for (const CameraStation* station : m_stations) {
        const cv::Mat& aligned = station->data().aligned.image();
        const cv::Mat& working = station->data().working;
        if (!aligned.empty() && !working.empty() && aligned.data != working.data && cv::norm(aligned, working) > 0)
            m_circumstances.frameMoved = true;
    }
}

QString CycleSimulation::Run::describeMonitor() const
{
    const CycleState& state = m_core.state.cycle;
    QString cameras;
    for (const CameraStation* station : m_stations)
        cameras += station->data().ok ? "ok " : "NG ";
    for (const CameraStation* station : m_stations) {
        const Camera& device = station->camera();
        cameras += QString("(%1%2%3) ")
                       .arg(device.isStarted() ? "started" : "closed")
                       .arg(device.waitsForTrigger() ? " triggered" : "")
                       .arg(device.hasDelivered() ? "" : " undelivered");
    }
    cameras += gisLost ? "lost " : "";
    cameras += m_cycle->awaitsFreshFrames() ? "awaits frames " : "";
    for (int slot = 0; slot < maxDetections; ++slot)
        cameras += state.countdown[slot] ? QString("countdown%1 %2 ").arg(slot).arg(*state.countdown[slot]) : QString();
    return QString("monitor: detection %1 of %6, side %2, display %3, run %4, cameras %5")
        .arg(state.currentDetection)
        .arg(state.side == Side::A ? "A" : "B")
        .arg(static_cast<int>(state.display))
        .arg(static_cast<int>(state.run))
        .arg(cameras.trimmed())
        .arg(gDNum);
}

// What the simulation can tell of the cause, for the report; the oracle does not look at it.
// The kind of a violation is what the machine suffered, the function that it works in, and what else happened.
QString CycleSimulation::Run::causeOf(const QString& found) const
{
    const QString violation = QString("%1 (%2)").arg(found, functionName(m_machine));
    if (m_circumstances.cameraTrouble || m_cameraTroubleEnds + 5s >= m_openedAt)
        return violation + ", after a camera stalled, went or missed its trigger in the cycle";
    if (m_circumstances.awaitedFrames)
        return violation + ", while a verdict waited for a new picture";
    if (m_circumstances.closedByHand)
        return violation + ", after the setter closed the cycle before by hand";
    const bool judged = !found.startsWith("held") && !found.startsWith("a cycle");
    if (m_machine == SystemFunction::MultiDetection && judged && m_core.state.cycle.inAlarm())
        return violation + ", while an alarm of the chain held no output";
    if (m_machine == SystemFunction::MultiDetection && m_circumstances.doorRelease)
        return violation + ", after a release by the door in a chain";
    // A moved frame only tells that position correction was on; a change of function changes what is judged at all.
    if (m_circumstances.functionChanged || m_restartAnnounced)
        return violation + ", after a change of function or the restart that it asked for";
    if (judged && m_circumstances.frameMoved)
        return violation + ", on a frame that the placement moved";
    const bool heldOnEjector =
        found.startsWith("held on the ejector") ||
        (found.startsWith("a cycle") && m_phase == Phase::Open && m_machine != SystemFunction::MultiDetection);
    if (heldOnEjector && isOn(Word::TimedEjectorCut) && isOn(Word::NoEjectorControl) && !isOn(Word::PulseMode))
        return violation + ", with a timed ejector cut and no ejector control";
    if (isOn(Word::PulseMode))
        return violation + ", in pulse mode";
    if (m_circumstances.productAlarm && (isOn(Word::CutClampOnlyOnAlarm) || isOn(Word::PreCut)))
        return violation + ", after a product alarm with the clamp cut only on alarm or late";
    if (m_circumstances.doorRelease && isOn(Word::TimedClampCut))
        return violation + ", after a release by the door with a timed clamp cut";
    if (m_circumstances.startedAgain && isOn(Word::TimedClampCut))
        return violation + ", after a start of the detection in the cycle with a timed clamp cut";
    if (m_circumstances.snapshot)
        return violation + ", after a manual snapshot";
    if (m_circumstances.productAlarm)
        return violation + ", after a product alarm";
    if (m_circumstances.settingsCommitted)
        return violation + ", after a settings commit in the cycle";
    return violation;
}

void CycleSimulation::Run::violate(const QString& found)
{
    const QString violation = causeOf(found);
    ++m_report.violations[violation];
    trace("VIOLATION: " + violation + "; " + describeMonitor());
    if (m_report.examples.contains(violation))
        return;
    m_report.examples.insert(violation, {m_report.seed,
                                         QString("cycle %1 at %2 s").arg(m_report.cycles).arg(now().count() / 1000.0),
                                         QStringList(m_trace.begin(), m_trace.end())});
}

void CycleSimulation::Run::trace(const QString& line)
{
    m_trace.push_back(QString("%1 s  %2").arg(now().count() / 1000.0, 0, 'f', 3).arg(line));
    // SIM_TRACE=1 follows a replay event by event.
    static const bool followed = qEnvironmentVariableIsSet("SIM_TRACE");
    if (followed)
        std::fprintf(stderr, "%s\n", qPrintable(m_trace.back()));
    if (m_trace.size() > traceLength)
        m_trace.pop_front();
}

CycleSimulation::CycleSimulation(std::uint64_t seed) : m_run(std::make_unique<Run>(seed)) {}

CycleSimulation::~CycleSimulation() = default;

SimulationReport CycleSimulation::run(qint64 cycles)
{
    return m_run->run(cycles);
}

} // namespace rig::model
