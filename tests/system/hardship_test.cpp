// Power cuts and damage, in short. scripts/bench --long runs the same trials in full.

#include "systemfixture.h"

#include "rig/trials/damage.h"
#include "rig/trials/powercuts.h"

#include <algorithm>

namespace {

using rig::Harm;

class PowerCuts : public SystemFixture {};

TEST_F(PowerCuts, LeaveEverythingWholeAndOldOrNew)
{
    // Comparing with an empty list makes a failure print the faults themselves.
    EXPECT_EQ(rig::cutPower(screen, cell, 4, /*seed*/ 1).faults, QStringList());
}

class Damage : public SystemFixture {
protected:
    // The tests only do the harm; what the trial found is judged here. This also runs after
    // GTEST_SKIP, so the garbled line still counts when the disk can't be filled.
    void TearDown() override { EXPECT_EQ(trial.findings().faults, QStringList()); }

    rig::DamageTrial trial{screen, cell};
};

TEST_F(Damage, ToFilesNeverReleasesTheClampUntoldAndStopsTheMachineOnlyForTheTeaching)
{
    QStringList others = trial.files();
    // Files that hold the teaching are taken out, as losing them may stop the machine; the
    // template below is harmed on its own.
    others.erase(std::remove_if(others.begin(), others.end(), trial.holdsTeaching), others.end());
    trial.harmFiles(others, Harm::Missing);
    trial.harmFiles(others, Harm::Garbage);

    trial.harmFiles({"cammer12/template0.bmp"}, Harm::Missing);
    trial.harmFiles({"PARAM.db"}, Harm::Empty);
}

TEST_F(Damage, ANoisyLineAndAFullDiskChangeNoVerdictAndSpoilNoFile)
{
    trial.garbleSerialLine(4);
    if (!trial.fillDisk())
        GTEST_SKIP() << "A disk that can be filled takes a mount namespace, which this user may not make";
}

} // namespace
