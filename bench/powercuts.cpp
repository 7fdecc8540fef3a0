// The installed program, killed at 200 random moments of its work.

#include "sidebyside.h"

#include "rig/trials/powercuts.h"

#include <QRandomGenerator>

int main()
{
    bench::heading("Power cuts");
    return bench::conclude(bench::sideBySide(bench::cellCount(), 2, [](const bench::Cell& here) {
        return rig::cutPower(here.screen, here.cell, here.share(200), QRandomGenerator::system()->generate());
    }));
}
