// The installed program through 5,000 cycles with alarms, camera losses, settings commits and a day change.
// One process runs them all, in 40 minutes. CELLS=4 takes 10, but ends while memory is still settling.

#include "sidebyside.h"

#include "platform/clock.h"
#include "rig/cell/teaching.h"
#include "rig/standintools.h"
#include "rig/trials/paneloperator.h"
#include "rig/trials/storeddata.h"

#include <QDir>

using namespace std::chrono_literals;

namespace {

using Outcome = rig::MouldingMachine::Cycle::Outcome;

// In 5,000 cycles these give 250 stuck parts, 49 commits and 33 camera losses. As 101 and 149 are
// primes, the events rarely meet: a commit falls on a stuck part at cycles 2020 and 4040, and on a
// camera loss not before cycle 15049.
constexpr int stuckEvery = 20;
constexpr int commitEvery = 101;
constexpr int lossEvery = 149;

struct Resource {
    const char* name;
    const char* unit;
    // In the resource's own unit, the amount by which the late median may exceed the early one.
    // With 0, no growth at all is accepted.
    double mostGrowth;
    qint64 (*measure)(const rig::InstalledProgram&);
};

const Resource resources[] = {
    {"resident memory", "KiB", 2048, [](const rig::InstalledProgram& program) { return program.status("VmRSS"); }},
    {"threads", "", 0, [](const rig::InstalledProgram& program) { return program.status("Threads"); }},
    {"descriptors", "", 0,
     [](const rig::InstalledProgram& program) -> qint64 {
         // Each entry in this directory is a link for one open descriptor. QDir::System keeps
         // those for sockets and pipes in the count, whose targets are not paths that exist.
         return QDir(QString("/proc/%1/fd").arg(program.processId()))
             .entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)
             .size();
     }},
};

class Endurance {
public:
    // The parameters are changed here, before run() switches the program on. The cell is held by
    // reference and must outlive this object.
    explicit Endurance(const bench::Cell& here) : m_cell(here.cell), m_user(here.screen, here.cell)
    {
        rig::changeParameters([](WizardPara& para) {
            para[Word::ShowFactoryParameters] = 1;
            // After a camera's loss the clamp is cut already, and only the ejector's cut shows that a cycle has begun.
            para[Word::Delay + productDetection] = 1;
            para[Word::Delay + mouldDetection] = 0;
        });
    }

    // A cycle, commit or camera loss that fails ends the run at once with the findings so far,
    // without the final comparison, which needs a full series of samples.
    rig::Findings run(int cycles)
    {
        m_findings.expect(m_cell.switchOn(), "it does not start");
        // Read before the clock is moved, so that the wait at the end looks for the archive named
        // on the first day.
        const QString archive = rig::StoredData::read().logArchive;
        for (int cycle = 1; cycle <= cycles; ++cycle) {
            m_findings.occasion = QString("cycle %1").arg(cycle);
            if (cycle == cycles / 2)
                rig::setClock(platform::now().addDays(1));
            if (!runCycle(cycle) || (cycle % commitEvery == 0 && !commit()) ||
                (cycle % lossEvery == 0 && !loseCamera(cycle)))
                return m_findings;
            // One sample per completed cycle, taken after any commit or camera loss, so the index
            // in m_use follows the cycle number.
            for (const Resource& resource : resources)
                m_use[resource.name].push_back(resource.measure(m_cell.program));
        }
        m_cell.machine.pace.patience = 2min;
        m_findings.figures["day changes"] =
            m_findings.expect(m_cell.machine.await([&] { return QFile::exists(archive); }), "the day was not changed");
        conclude();
        return m_findings;
    }

private:
    // False if the run can't go on.
    bool runCycle(int cycle)
    {
        // The machine's count runs on from cycle to cycle, so a miss in this cycle shows as a
        // difference.
        const int missedBefore = m_cell.machine.missedTriggers();
        // Successive stuck parts go through the cavities in turn. With 4 cavities, cycle 60 gives
        // 60 / 20 % 4 = 3 and cycle 80 gives 0. The value is used only in every twentieth cycle.
        const int cavity = cycle / stuckEvery % m_cell.mould.cavityCount();
        const Outcome outcome =
            m_cell.machine.runCycle(cycle % stuckEvery == 0 ? std::optional(cavity) : std::nullopt).outcome;
        ++m_findings.figures["cycles"];
        m_findings.figures["stuck parts caught"] += outcome == Outcome::CaughtStuckPart;
        m_findings.expect(outcome != Outcome::ClosedOnStuckPart, "wrong release");
        m_findings.expect(outcome != Outcome::FalseAlarm, "false alarm");
        m_findings.expect(m_cell.machine.missedTriggers() == missedBefore, "missed trigger");
        // Only a missing answer stops the run. A wrong release, a false alarm or a missed trigger
        // is noted above, and the cycles go on.
        return m_findings.expect(outcome != Outcome::NoAnswer, "no answer");
    }

    bool commit()
    {
        // Read from the stored data and not from the screen, so a commit counts only once it has
        // been written. Each commit flips the switch, so waiting for a change works from either
        // value.
        const auto stored = [] { return rig::StoredData::read().settings[Word::SpotEnabled]; };
        const int before = stored();
        ++m_findings.figures["settings commits"];
        return m_findings.expect(m_user.flipSwitches({Word::SpotEnabled}) && m_user.answerYes() &&
                                     m_cell.machine.await([&] { return stored() != before; }),
                                 "the settings were not saved");
    }

    bool loseCamera(int cycle)
    {
        const rig::MouldingMachine& machine = m_cell.machine;
        // The losses wander over the cameras: with 8 of them, cycle 149 unplugs camera 5 and cycle
        // 298 camera 2.
        rig::FolderCamera& camera = m_cell.mould.camera(cycle % m_cell.mould.cameraCount());
        ++m_findings.figures["camera losses"];
        camera.unplug();
        // Both signs must hold at the same moment: the clamp is withheld and the operator sees a
        // box.
        const bool noticed = machine.await([&] { return !machine.mayClamp() && m_user.showsBox(); });
        // Plugged in again before the result is judged, so the camera is back even if its loss
        // went unnoticed. In that case the wait for the box to close is skipped.
        camera.plug();
        return m_findings.expect(noticed && machine.await([&] { return !m_user.showsBox(); }),
                                 "a camera's loss or return was not noticed");
    }

    // The first fifth fills the caches. The medians of the second and the last pass over what is held for a moment.
    void conclude()
    {
        m_findings.occasion = "at the end";
        m_findings.expect(rig::StoredData::read().broken.isEmpty(), "a file is broken");
        for (const Resource& resource : resources) {
            const std::vector<double>& use = m_use[resource.name];
            // With 5,000 samples a fifth is 1,000, so the early median covers samples 1000 to 1999
            // and the late one 4000 to 4999.
            const auto fifth = static_cast<std::ptrdiff_t>(use.size() / 5);
            const double early = bench::percentile({use.begin() + fifth, use.begin() + 2 * fifth}, 0.5);
            const double late = bench::percentile({use.end() - fifth, use.end()}, 0.5);
            // The printed target is an absolute limit: an early median of 50,000 KiB allows 52,048
            // KiB. The check below applies the same limit to the findings.
            bench::compared(std::string(resource.name) + ", last fifth / second fifth", late, early, resource.unit,
                            bench::atMost(early + resource.mostGrowth));
            m_findings.expect(late <= early + resource.mostGrowth, QString("more ") + resource.name);
        }
    }

    rig::MouldingCell& m_cell;
    rig::PanelOperator m_user;
    QMap<QString, std::vector<double>> m_use;
    rig::Findings m_findings;
};

} // namespace

int main()
{
    bench::heading("Endurance");
    return bench::conclude(bench::sideBySide(
        bench::cellCount(1), 2, [](const bench::Cell& here) { return Endurance(here).run(here.share(5000)); }));
}
