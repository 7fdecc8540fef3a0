// What the monitor adds to a machine's cycle under the heaviest load that it is meant for: eight cameras, each with the
// load of inspectionload.h and streaming to the screen.

#include "inspectionload.h"
#include "report.h"

#include "cameras/discovery/discovery.h"
#include "cameras/station/camerastation.h"
#include "core/globals.h"
#include "core/io/controlport.h"
#include "core/io/iothread.h"
#include "core/texts.h"
#include "mainwindow/cycle/detectioncycle.h"
#include "mainwindow/manualclock.h"
#include "mainwindow/startup.h"
#include "mainwindow/storage/maindatabases.h"
#include "rig/cell/installedprogram.h"
#include "rig/cell/screen.h"
#include "rig/foldercamera.h"
#include "rig/ioboard.h"
#include "support/panelfixture.h"

#include <QApplication>
#include <QRandomGenerator>

#include <thread>

using namespace std::chrono_literals;

namespace {

using Clock = std::chrono::steady_clock;
using Load = bench::InspectionLoad;

constexpr int clampBit = 1 << Output::Clamp;

double millisecondsBetween(Clock::time_point start, Clock::time_point end)
{
    return std::chrono::duration<double, std::milli>(end - start).count();
}

QString serialNumberOf(int camera)
{
    return QString("CAM00000000%1").arg(camera);
}

// Plugs the cameras in and teaches them, and keeps their frames. Returns how long the plain recipe takes over them.
double setUpFullLoad(std::vector<cv::Mat>& frames)
{
    double plainTime = 0;
    for (int camera = 0; camera < maxCameras; ++camera) {
        const Load load(camera + 1);
        const cv::Mat& frame = frames.emplace_back(load.frame(false));
        rig::FolderCamera(serialNumberOf(camera), frame);
        for (const int detection : {productDetection, mouldDetection})
            rig::teachDetection(camera, detection, load.taught, load.regions());
        plainTime += bench::baselineMilliseconds(3, [&] {
            if (!load.passesPlainRecipe(frame))
                qFatal("The plain recipe's verdict is wrong");
        });
    }
    return plainTime;
}

// What anything costs that looks at every pixel of the eight frames.
double millisecondsToCopy(const std::vector<cv::Mat>& frames)
{
    std::vector<cv::Mat> copies(frames.size());
    return bench::medianMilliseconds(21, [&] {
        for (size_t i = 0; i < frames.size(); ++i)
            frames[i].copyTo(copies[i]);
    });
}

// The clamp is permitted only for a moment after each good mould, so that every permission shows on the line.
void useDelay(int tenths, bool withProductDetection = false)
{
    rig::changeParameters([=](WizardPara& para) {
        para[Word::ProductDetection] = withProductDetection;
        para[Word::Delay + productDetection] = 0;
        para[Word::Delay + mouldDetection] = tenths;
        para[Word::TimedClampCut] = 1;
        para[Word::ClampPulse] = 1;
    });
}

// The detection cycle in this process, on a clock that stands still while it works.
class HandDrivenCycle : private CycleHost {
public:
    HandDrivenCycle()
    {
        m_para.LoadDatafromFile();
        gpWPara = &m_para;
        takeStartUpSettings(m_para);
        gpControlIO = &m_port.emplace();
        CheckCameraID();
        m_stations = openStations(m_state.cycle, {&m_log}, {});

        Stations stations;
        for (const auto& station : m_stations)
            stations.push_back(station.get());
        m_cycle.emplace(m_state, stations, m_clock, static_cast<CycleHost&>(*this), m_log);
        // The first thing that the cycle does once the outputs are handed over.
        QObject::connect(&m_cycle->events(), &CycleEvents::frameDisplayed, [this] {
            if (!m_permitted && !(gDataOut & clampBit))
                m_permitted = Clock::now();
        });
        m_cycle->startDetection();
        m_cycle->startPasses();
        std::this_thread::sleep_for(2s); // For the first frames.
    }

    double millisecondsFromDelayToOutputs()
    {
        setInputs(0);
        m_clock.advance(200ms);
        std::this_thread::sleep_for(67ms); // For new frames, which come every 50 ms.
        setInputs(1 << Input::MouldOpen);

        m_permitted.reset();
        while (!m_state.cycle.inAlarm()) {
            // A camera's next frame comes in real time; the wait for it shows in the edge-to-permission figures.
            if (m_cycle->awaitsFreshFrames())
                std::this_thread::sleep_for(1ms);
            const Clock::time_point start = Clock::now();
            m_clock.advance(1ms);
            if (m_permitted)
                return millisecondsBetween(start, *m_permitted);
        }
        qFatal("The cycle's verdict is wrong");
    }

private:
    static void setInputs(int inputs)
    {
        const std::lock_guard lock(pMutexIO);
        gDataIn = inputs;
    }

    bool isSettingsScreenShown() const override { return false; }
    bool CheckArea() override { return false; }

    MainDatabases m_databases;
    WizardPara m_para;
    MonitorState m_state;
    RecordedLog m_log;
    ManualClock m_clock;
    std::optional<ControlPort> m_port;
    std::vector<std::unique_ptr<CameraStation>> m_stations;
    std::optional<DetectionCycle> m_cycle;
    std::optional<Clock::time_point> m_permitted;
};

double medianFromDelayToOutputs()
{
    useDelay(1);
    HandDrivenCycle cycle;
    std::vector<double> times(61);
    std::generate(times.begin(), times.end(), [&] { return cycle.millisecondsFromDelayToOutputs(); });
    return bench::percentile(times, 0.5);
}

// The installed program, seen from the serial line.
class RunningMonitor {
public:
    RunningMonitor()
    {
        const int remarksBefore = m_program.operationLog().size();
        m_program.start(m_screen);
        await([&] { return m_program.operationLog().size() > remarksBefore; });
        std::this_thread::sleep_for(2s); // For the first frames.
    }

    std::vector<double> millisecondsFromEdgeToPermission(int cycles)
    {
        std::vector<double> times(cycles);
        std::generate(times.begin(), times.end(), [this] { return cycle(); });
        return times;
    }

    double peakResidentBytes() const { return 1024.0 * m_program.status("VmHWM"); }

private:
    double cycle()
    {
        m_board.setInput(Input::MouldOpen, false);
        await([this] { return m_board.output(Output::Clamp); });
        // A machine does not keep step with the cameras or the polls.
        std::this_thread::sleep_for(std::chrono::microseconds(QRandomGenerator::global()->bounded(30'000, 80'000)));

        const Clock::time_point edge = Clock::now();
        m_board.setInput(Input::MouldOpen, true);
        const auto permission = [&] { return m_board.firstSwitched(clampBit, false, edge); };
        await([&] { return permission().has_value(); });
        return millisecondsBetween(edge, *permission());
    }

    void await(const std::function<bool()>& condition)
    {
        for (const Clock::time_point start = Clock::now(); !condition(); std::this_thread::sleep_for(5ms)) {
            if (!m_program.isRunning() || Clock::now() - start > 60s)
                qFatal("The monitor does not answer");
        }
    }

    rig::IoBoard m_board;
    rig::Screen m_screen{rig::largeScreen};
    rig::InstalledProgram m_program;
};

std::vector<double> fromEdgeToPermission()
{
    useDelay(0);
    return RunningMonitor().millisecondsFromEdgeToPermission(200);
}

double medianWithOneSmallCamera()
{
    const Sandbox panel;
    const cv::Mat picture = scenes::Mould({640, 480}, 1).empty();
    rig::FolderCamera(serialNumberOf(0), picture);
    rig::teachDetection(0, mouldDetection, picture, {});
    return bench::percentile(fromEdgeToPermission(), 0.5);
}

double residentFramesPerCamera()
{
    useDelay(0, /*withProductDetection*/ true);
    RunningMonitor monitor;
    monitor.millisecondsFromEdgeToPermission(50);
    return monitor.peakResidentBytes() / maxCameras / Load::imageSize.area();
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QApplication application(argc, argv);
    fillTextTable();
    rig::teachForScreen(rig::largeScreen);
    const double smallCamera = medianWithOneSmallCamera();

    const Sandbox panel;
    std::vector<cv::Mat> frames;
    const double plainRecipe = setUpFullLoad(frames);
    bench::heading("Eight cameras, position correction, 50 regions each");
    const double decision = medianFromDelayToOutputs();
    bench::speedUp("end of the delay to the outputs / plain recipe", decision, plainRecipe, bench::atLeast(100));
    bench::slowDown("the same / copying the eight frames once", decision, millisecondsToCopy(frames));

    const std::vector<double> times = fromEdgeToPermission();
    bench::slowDown("edge to permission, median / one small camera", bench::percentile(times, 0.5), smallCamera,
                    bench::atMost(3));
    bench::slowDown("the same, 99th percentile", bench::percentile(times, 0.99), smallCamera, bench::atMost(6));
    bench::figure("peak resident memory per camera", residentFramesPerCamera(), "frames", bench::atMost(50));
}
