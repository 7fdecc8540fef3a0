// The program behind scripts/run: the installed monitor at the stand-in machine, with a line for every cycle.

#include "rig/cell/mouldingcell.h"
#include "rig/cell/screenwindow.h"
#include "rig/root.h"
#include "rig/standintools.h"

#include <QCommandLineParser>
#include <QDir>
#include <QGuiApplication>
#include <QLockFile>
#include <QThread>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <map>

using namespace std::chrono_literals;

namespace {

using Machine = rig::MouldingMachine;
using Outcome = Machine::Cycle::Outcome;

constexpr int cameraCount = 2;
const cv::Size imageSize(1024, 1024);
constexpr int stuckEvery = 3;

std::atomic<bool> interrupted{false};

void say(const QString& line)
{
    std::puts(qPrintable(line));
    std::fflush(stdout);
}

// Each time in another cavity.
std::optional<int> stuckCavityIn(int cycle, int cavityCount)
{
    // With 8 cavities, for example, cycles 3, 6 and 9 give the cavities 5, 2 and 7, counted from
    // zero.
    return cycle % stuckEvery == 0 ? std::optional(cycle / stuckEvery * 5 % cavityCount) : std::nullopt;
}

QString describe(const Machine::Cycle& cycle, std::optional<int> stuckCavity)
{
    const auto after = [](Machine::Duration wait) { return QString("after %1 ms").arg(wait.count(), 3); };
    const QString product = "product OK " + after(cycle.productWait) + ", ejected   mould ";
    // Cavities are counted from zero through all cameras, the text counts from one: with 4
    // cavities per camera, cavity 5 is camera 2, region 2. The 0 for an absent cavity only lets
    // the text be built; the outcomes of a cycle without a stuck part do not use it.
    const QString part = QString("a part stuck under camera %1, region %2")
                             .arg(stuckCavity.value_or(0) / rig::WatchedMould::cavitiesPerCamera + 1)
                             .arg(stuckCavity.value_or(0) % rig::WatchedMould::cavitiesPerCamera + 1);
    switch (cycle.outcome) {
    case Outcome::Good: return product + "OK " + after(cycle.mouldWait) + ", closed";
    case Outcome::CaughtStuckPart:
        return product + "NG " + after(cycle.mouldWait) + ", HELD: " + part + "; cleared, closed";
    case Outcome::ClosedOnStuckPart: return "FAULT: the mould closed on " + part;
    case Outcome::FalseAlarm: return "FAULT: the machine was held with nothing wrong";
    case Outcome::NoAnswer: break;
    }
    return "FAULT: the monitor did not let the machine go on";
}

class Show {
public:
    // Without a number of cycles it runs until it is interrupted, and waits for whoever is trying the screens out.
    Show(const rig::Screen& screen, std::optional<int> cycles)
        : m_cell(screen, cameraCount, imageSize), m_cycles(cycles)
    {
        Machine& machine = m_cell.machine;
        // A counted run has to end by itself, so a missing answer is given up after a minute. An
        // endless one leaves a person a whole day.
        machine.pace = {/*closed*/ 900ms, /*stroke*/ 1200ms, /*operatorAway*/ 4s, /*patience*/ cycles ? 60s : 24h};
        machine.carriesOn = [this] { return carriesOn(); };
    }

    void takeScreenshots(const rig::Screen& screen)
    {
        // The observer keeps a reference, so the screen has to outlive this object.
        m_cell.machine.observer = [this, &screen](Machine::Moment moment) { photographOnce(screen, moment); };
    }

    // True if every cycle was sound.
    bool run()
    {
        // A wish to reboot ends the inner loop, and the cell is then switched on again. The
        // counters live on, so a run of 10 cycles that restarts after 4 has 6 left.
        runUntilStopped();
        while (!interrupted && m_cell.program.wantsReboot()) {
            say("The panel restarts.");
            runUntilStopped();
        }
        return conclude();
    }

private:
    bool carriesOn() { return !interrupted && m_cell.program.isRunning() && !m_cell.program.wantsReboot(); }

    void runUntilStopped()
    {
        if (!m_cell.switchOn())
            return;
        // An empty m_cycles is unequal to every number, so without a limit only carriesOn() ends
        // this loop.
        while (m_done != m_cycles && carriesOn())
            runCycle();
    }

    void runCycle()
    {
        const std::optional<int> stuckCavity = stuckCavityIn(m_done + 1, m_cell.mould.cavityCount());
        const Machine::Cycle cycle = m_cell.machine.runCycle(stuckCavity);
        // An interrupt, a crash or a wish to reboot can cut a cycle off. Such a cycle is neither
        // counted nor a fault, unlike one where the program is still up and gives no answer.
        if (cycle.outcome == Outcome::NoAnswer && !carriesOn())
            return;
        say(QString("cycle %1   ").arg(++m_done, 3) + describe(cycle, stuckCavity));
        m_caught += cycle.outcome == Outcome::CaughtStuckPart;
        m_faults += !cycle.isSound();
        // Lowering the limit to what is done ends the loop, and conclude() then doesn't take the
        // run for one that broke off.
        if (cycle.outcome == Outcome::NoAnswer)
            m_cycles = m_done;
    }

    void photographOnce(const rig::Screen& screen, Machine::Moment moment)
    {
        // Taking the entry out of the map makes this happen once for each moment; a later cycle
        // finds nothing and returns. The same holds after a picture that could not be saved.
        const auto name = m_screenshots.extract(moment);
        if (name.empty())
            return;
        const QString path = rig::builtFile(QString("run/") + name.mapped());
        if (screen.picture().save(path))
            say("            screenshot: " + path);
    }

    bool conclude()
    {
        say(QString("\nCycles: %1   stuck parts caught: %2   faults: %3").arg(m_done).arg(m_caught).arg(m_faults));
        // Without a limit only a crash counts as breaking off. With one, stopping short does too,
        // so a run interrupted after 5 of 10 cycles returns false, though without the message.
        const bool brokeOff = m_cell.program.hasCrashed() || (m_cycles && m_done != m_cycles);
        if (brokeOff && !interrupted)
            say("The monitor did not stay up. It printed " + rig::InstalledProgram::outputFile());
        return m_faults == 0 && !brokeOff;
    }

    rig::MouldingCell m_cell;
    // Empty for a run without an end. runCycle() may lower it.
    std::optional<int> m_cycles;
    int m_done = 0;
    int m_caught = 0;
    int m_faults = 0;
    std::map<Machine::Moment, const char*> m_screenshots{{Machine::Moment::MouldPassed, "screenshot.png"},
                                                         {Machine::Moment::Alarm, "screenshot-alarm.png"}};
};

std::optional<int> cyclesAskedFor()
{
    QCommandLineParser parser;
    parser.setApplicationDescription("Runs the mould monitor at a stand-in moulding machine.");
    parser.addHelpOption();
    parser.addOption({"cycles", "End after <N> cycles, with status 0 only if all of them were sound.", "N"});
    parser.process(*QCoreApplication::instance());

    // toInt() gives 0 for a missing value and for one that is no number. With the option set, "0"
    // and "x" therefore lead to the help text and status 2; without it, 0 stands for no limit.
    const int cycles = parser.value("cycles").toInt();
    if (!parser.positionalArguments().isEmpty() || (parser.isSet("cycles") && cycles < 1))
        parser.showHelp(2);
    return cycles > 0 ? std::optional(cycles) : std::nullopt;
}

// The machine waits in every step, so it gets a thread of its own. Closing the window is as good as Ctrl-C.
bool runInWindow(rig::Screen& screen, std::optional<int> cycles)
{
    rig::ScreenWindow window(screen);
    window.show();

    // Written by the machine's thread and read here only after wait(), so it needs no lock.
    bool sound = false;
    const std::unique_ptr<QThread> machine(QThread::create([&] { sound = Show(screen, cycles).run(); }));
    // Connected before the start, or a run that ends at once could finish unnoticed and leave
    // exec() waiting.
    QObject::connect(machine.get(), &QThread::finished, qApp, &QCoreApplication::quit);
    machine->start();
    QCoreApplication::exec();
    // exec() also returns when the window is closed, with the machine still at work. The flag
    // makes its thread wind up, and wait() is needed because a QThread must not be destroyed while
    // it runs, nor the window and screen while they are in use.
    interrupted = true;
    machine->wait();
    return sound;
}

bool runUnseen(const rig::Screen& screen, std::optional<int> cycles)
{
    Show show(screen, cycles);
    show.takeScreenshots(screen);
    return show.run();
}

} // namespace

int main(int argc, char** argv)
{
    // A Wayland desktop has an X server too, and Qt's X plug-in is the one that is always installed.
    const bool hasDesktop = rig::Screen::hasDesktop();
    // Qt chooses its platform plug-in while the QGuiApplication is constructed, so the environment
    // has to be ready before that.
    qputenv("QT_QPA_PLATFORM", "xcb");
    qunsetenv("XDG_SESSION_TYPE");
    const std::unique_ptr<QCoreApplication> application(hasDesktop ? new QGuiApplication(argc, argv)
                                                                   : new QCoreApplication(argc, argv));
    const std::optional<int> cycles = cyclesAskedFor();
    // The handler does no more than set the atomic flag, as little else is allowed in a signal
    // handler. The loops of Show look at the flag.
    for (const int signal : {SIGINT, SIGTERM, SIGHUP})
        std::signal(signal, [](int) { interrupted = true; });

    QLockFile lock(rig::builtFile("run.lock"));
    // Zero keeps the lock from going stale by age. With Qt's default of 30 seconds a second start
    // could take it from a run that lasts longer.
    lock.setStaleLockTime(0);
    if (!lock.tryLock()) {
        say("The monitor is already running from this build.");
        return 1;
    }
    // Only after the lock is held, since this would otherwise delete the root of a monitor that is
    // running. Screenshots of the last run go too.
    QDir(rig::builtFile("run")).removeRecursively();
    rig::layOutRoot(rig::builtFile("run/panel"));
    rig::Screen screen(rig::largeScreen);

    say("Program folder: " + rig::programFolder());
    say(hasDesktop ? "The window is the panel's touch screen: click on a camera's view for the menu."
                   : "There is no display, so the monitor runs unseen and screenshots are saved.");
    say("In every third cycle a part sticks in the mould. The times include a set delay of 200 ms. Ctrl-C ends it.\n");
    return (hasDesktop ? runInWindow(screen, cycles) : runUnseen(screen, cycles)) ? 0 : 1;
}
