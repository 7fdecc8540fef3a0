// Damages what the installed program relies on, and sees that it neither crashes, hangs nor restarts the panel for
// ever, and that the mould never closes on a part unless the operator was told that the regions are gone.
#pragma once

#include "rig/trials/findings.h"
#include "rig/trials/paneloperator.h"

#include <QRandomGenerator>

namespace rig {

class SmallDisk;

enum class Harm { Missing, Empty, CutShort, Garbage };
constexpr Harm allHarms[] = {Harm::Missing, Harm::Empty, Harm::CutShort, Harm::Garbage};

class DamageTrial {
public:
    // Lets the cell work over two days, so that the program folder holds every kind of file.
    DamageTrial(Screen& screen, MouldingCell& cell);

    // All but the executable and its start script, without which nothing runs.
    const QStringList& files() const { return m_files; }
    // Whether a verdict rests on it. Without any other file the machine must work as before.
    static bool holdsTeaching(const QString& file);

    // Each begins with a sound folder.
    void harmFiles(const QStringList& files, Harm harm);
    // False if this computer does not allow a disk that can be filled.
    [[nodiscard]] bool fillDisk();
    void garbleSerialLine(int cycles);

    const Findings& findings() const { return m_findings; }

private:
    void useFolder();
    void begin(const QString& occasion);
    void apply(Harm harm, const QString& file);
    bool comeUp();
    bool switchOnAndConfirm();
    void tryStuckPart(const QStringList& harmed);
    void expectSoundCycles(int count);
    void expectRefusalToSave(SmallDisk& disk, bool asked);

    MouldingCell& m_cell;
    PanelOperator m_user;
    QRandomGenerator m_random;
    QStringList m_files;
    bool m_told = false;
    Findings m_findings;
};

} // namespace rig
