// The installed program with each of its files harmed in each way, on a full disk, and on a noisy serial line.

#include "sidebyside.h"

#include "rig/trials/damage.h"

namespace {

rig::Findings damage(const bench::Cell& here)
{
    rig::DamageTrial trial(here.screen, here.cell);
    // Shared out by harm, since no two cells have quite the same logs and pictures.
    for (std::size_t harm = here.number; harm < std::size(rig::allHarms); harm += here.of) {
        for (const QString& file : trial.files())
            trial.harmFiles({file}, rig::allHarms[harm]);
    }
    trial.garbleSerialLine(here.share(200));
    if (here.number == 0 && !trial.fillDisk())
        bench::row("  full disk: skipped, no mount namespace allowed", "", "", "", "");
    return trial.findings();
}

} // namespace

int main()
{
    bench::heading("Damage");
    return bench::conclude(bench::sideBySide(bench::cellCount(), 1, damage));
}
