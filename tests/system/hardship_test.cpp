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
    EXPECT_EQ(rig::cutPower(screen, cell, 4, /*seed*/ 1).faults, QStringList());
}

class Damage : public SystemFixture {
protected:
    void TearDown() override { EXPECT_EQ(trial.findings().faults, QStringList()); }

    rig::DamageTrial trial{screen, cell};
};

TEST_F(Damage, ToAllButTheTeachingLeavesTheMachineWorkingAndWatched)
{
    QStringList files = trial.files();
    files.erase(std::remove_if(files.begin(), files.end(), trial.holdsTeaching), files.end());
    for (const Harm harm : {Harm::Missing, Harm::Garbage})
        trial.harmFiles(files, harm);
}

TEST_F(Damage, ToTheTeachingNeverReleasesTheClampUntold)
{
    trial.harmFiles({"cammer12/template0.bmp"}, Harm::Missing);
    trial.harmFiles({"cammer12/template0.bmp", "cammer12/template1.bmp"}, Harm::CutShort);
    trial.harmFiles({"PARAM.db"}, Harm::Empty);
}

TEST_F(Damage, AFullDiskStopsNoCycleAndSpoilsNoFile)
{
    if (!trial.fillDisk())
        GTEST_SKIP() << "A disk that can be filled takes a mount namespace, which this user may not make";
}

TEST_F(Damage, NoiseOnTheSerialLineChangesNoVerdict)
{
    trial.garbleSerialLine(6);
}

} // namespace
