/*
 * Puts the program through four kinds of work in turn, has it killed at a random file change, and
 * compares what is stored after the restart with what was stored before. An activity arms the fuse
 * around its work through cutWithin(), calls restart(), and then checks what that work may have
 * changed. The last reading is kept as the baseline for the next cut, and a cut that finds a fault
 * is the last one.
 */
#include "rig/trials/powercuts.h"

#include "platform/clock.h"
#include "rig/cell/mouldingcell.h"
#include "rig/cell/teaching.h"
#include "rig/standintools.h"
#include "rig/trials/fuse.h"
#include "rig/trials/paneloperator.h"
#include "rig/trials/storeddata.h"

#include <QDir>
#include <QRandomGenerator>

#include <tuple>
#include <utility>

using namespace std::chrono_literals;

namespace rig {
namespace {

using Outcome = MouldingMachine::Cycle::Outcome;

// They are stored in different rows, and change no verdict.
const std::vector<Word> switches{Word::SpotEnabled, Word::BlackAreaEnabled};

class PowerCuts {
public:
    PowerCuts(Screen& screen, MouldingCell& cell, quint32 seed)
        : m_screen(screen), m_cell(cell), m_user(screen, cell), m_random(seed)
    {
        // This comes before run() starts the program and takes its first reading. A word that
        // saving turned on by itself would leave settings that match neither the old nor the
        // expected new ones.
        changeParameters([](WizardPara& para) {
            para[Word::ShowFactoryParameters] = 1;
            para[Word::ShowAllParameters] = 1; // Saving the switches would turn it on.
            para[Word::Delay + productDetection] = para[Word::Delay + mouldDetection] = 0;
            // Every good mould is then written as a template.
            para[Word::FunctionChosen] = static_cast<int>(SystemFunction::AutoParts);
            para[Word::TemplateAutoUpdate] = 1;
        });
    }

    Findings run(int cuts)
    {
        constexpr std::pair<const char*, void (PowerCuts::*)()> activities[] = {
            {"cycling", &PowerCuts::whileCycling},
            {"saving settings", &PowerCuts::whileSavingSettings},
            {"saving regions", &PowerCuts::whileSavingRegions},
            {"changing the day", &PowerCuts::whileChangingTheDay},
        };
        m_findings.expect(m_cell.switchOn(), "it does not start");
        m_stored = StoredData::read();
        // The activities take turns: cuts 0, 4 and 8 fall while cycling, 1 and 5 while saving
        // settings. A failed start is a fault already, so then no cut is made.
        for (int cut = 0; cut < cuts && m_findings.faults.isEmpty(); ++cut) {
            const auto& [name, activity] = activities[cut % std::size(activities)];
            m_findings.occasion = QString("cut %1, while %2").arg(cut + 1).arg(name);
            ++m_findings.figures[QString("cuts while ") + name];
            (this->*activity)();
            m_findings.expect(m_cell.machine.runCycle(someCavity()).outcome == Outcome::CaughtStuckPart,
                              "the next stuck part is not caught");
        }
        return m_findings;
    }

private:
    void whileCycling()
    {
        cutWithin(40, m_random.bounded(2) ? 100ms : 0ms, [this] { cycleUntilCut(); });
        expectSameTeaching(restart());
    }

    void whileSavingSettings()
    {
        m_findings.expect(m_user.flipSwitches(switches), "it does not offer to save");
        // The result can be ignored: if nothing is written, the fuse neither blows nor goes quiet,
        // and cutWithin() reports that.
        cutWithin(36, 0ms, [this] { std::ignore = m_user.answerYes(); });
        const StoredData before = restart();

        // Both switches are flipped in the copy, so a save that kept just one of them matches
        // neither state and is a fault.
        WizardPara changed = before.settings;
        for (const Word word : switches)
            changed[word] = !changed.isOn(word);
        const bool old = m_stored.settings == before.settings;
        m_findings.expect(old || m_stored.settings == changed, "the settings are neither the old nor the new ones");
        m_findings.expect(m_stored.regions == before.regions, "the regions have changed");
        ++m_findings.figures[old ? "settings found old" : "settings found new"];
    }

    void whileSavingRegions()
    {
        m_findings.expect(m_user.drawRegion(), "it does not offer to save");
        cutWithin(36, 0ms, [this] { std::ignore = m_user.answerYes(); });
        const StoredData before = restart();

        // A new region is expected at the end of its list, so the lists are cut back to their
        // former lengths before comparing. With 2 regions before and 3 now, the first 2 must be
        // equal and `added` is 1.
        CammerSingleton earlier = m_stored.regions;
        for (const int detection : {productDetection, mouldDetection})
            earlier.regions[detection].resize(before.regions.regionCount(detection));
        const int added = m_stored.regionCount() - before.regionCount();
        m_findings.expect(earlier == before.regions && added <= 1, "the regions are neither the old nor the new ones");
        m_findings.expect(m_stored.settings == before.settings, "the settings have changed");
        ++m_findings.figures[added == 0 ? "regions found old" : "regions found new"];
    }

    // A start changes the day at once, which the running program does only within a minute.
    void whileChangingTheDay()
    {
        m_cell.program.kill();
        m_cell.machine.reset();
        // The cycle run since the last restart may have moved the counter and the log on, so the
        // baseline is read afresh while the program is down.
        m_stored = StoredData::read();
        setClock(platform::now().addDays(1).addSecs(60));

        m_cell.program.start(m_screen);
        cutWithin(30, 0ms, [] {});
        const StoredData before = restart();
        expectSameTeaching(before);

        // Whatever lies past the former count is new. The last old line must not turn up there
        // again.
        const QStringList added = m_stored.logLines.mid(before.logLines.size());
        m_findings.expect(!added.contains(before.logLines.last()), "the log has a line twice");
        m_findings.expect(QFile::exists(before.logArchive), "the old day has no archive");
    }

    void cycleUntilCut()
    {
        for (Outcome outcome = Outcome::Good; outcome != Outcome::NoAnswer;) {
            outcome = m_cell.machine.runCycle(m_random.bounded(3) ? std::nullopt : std::optional(someCavity())).outcome;
            m_findings.expect(outcome != Outcome::ClosedOnStuckPart, "the mould closed on a part");
        }
        m_findings.expect(!m_cell.program.isRunning(), "it stopped answering before the cut");
    }

    // At one of the next so many changes to the folder, or a little after it. If there are fewer, when they have ended.
    void cutWithin(int changes, std::chrono::milliseconds latest, const std::function<void()>& work)
    {
        const std::chrono::milliseconds delay(m_random.bounded(static_cast<int>(latest.count()) + 1));
        // The bounds are exclusive: 36 gives a count from 1 to 36, and a latest of 0 ms gives no
        // delay. The fuse is armed before the work and joined when this method ends, so its kill
        // can't come after restart() has begun.
        const Fuse fuse(m_cell.program.processId(), 1 + m_random.bounded(changes), delay);
        work();
        const bool quiet = m_cell.machine.await([&] { return fuse.hasBlown() || fuse.isQuiet(); });
        m_findings.expect(quiet || fuse.hasBlown(), "it crashed or wrote nothing before the cut");
    }

    // Returns what was stored before.
    StoredData restart()
    {
        // If the writes ended before the fuse had counted enough, this kill is the cut.
        m_cell.program.kill();
        // Looked for before the start, because SQLite rolls back an open journal and removes it
        // when the database is next read.
        m_findings.figures["cuts that left a transaction open"] += !QDir().entryList({"*-journal"}).isEmpty();

        m_findings.expect(m_cell.switchOn() && !m_cell.program.wantsReboot(), "it does not start again");
        const StoredData before = std::exchange(m_stored, StoredData::read());
        m_findings.expect(m_stored.broken.isEmpty(), "broken: " + m_stored.broken.join(", "));
        m_findings.expect(m_stored.total >= before.total, "the counter went back");
        m_findings.expect(m_stored.logLines.mid(0, before.logLines.size()) == before.logLines,
                          "the log has lost lines");
        return before;
    }

    void expectSameTeaching(const StoredData& before)
    {
        m_findings.expect(m_stored.settings == before.settings && m_stored.regions == before.regions,
                          "settings or regions have changed");
    }

    int someCavity() { return m_random.bounded(m_cell.mould.cavityCount()); }

    Screen& m_screen;
    MouldingCell& m_cell;
    PanelOperator m_user;
    // cycleUntilCut() draws from it until the program stops answering, so even with the same seed
    // the later choices can depend on timing.
    QRandomGenerator m_random;
    StoredData m_stored;
    Findings m_findings;
};

} // namespace

Findings cutPower(Screen& screen, MouldingCell& cell, int cuts, quint32 seed)
{
    return PowerCuts(screen, cell, seed).run(cuts);
}

} // namespace rig
