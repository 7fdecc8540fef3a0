// What the machine gets from the monitor over the serial line.

#include "systemfixture.h"

#include "core/io/terminals.h"
#include "platform/host.h"

#include <QFile>

namespace {

// Runs whole cycles and compares the traffic on the board with the state of the machine. In
// outputHistory() a letter means that a movement is held, not allowed: "CE" stands for a mould
// whose pictures are not yet judged, "C" for one whose ejector is released, and the empty state
// for one whose clamp is released too.
class AtTheMachine : public SystemFixture {
protected:
    // The clamp, ejector and alarm outputs as they went over the line, without repeats.
    QStringList outputHistory() const
    {
        QStringList history;
        for (const rig::IoBoard::OutputCommand& command : cell.board.outputCommands()) {
            // The shift binds tighter than the &, so this reads the bit whose number is the
            // output's value.
            const auto named = [&](int output, const char* name) { return command.outputs >> output & 1 ? name : ""; };
            const QString state =
                QString(named(Output::Clamp, "C")) + named(Output::Ejector, "E") + named(Output::Alarm, "A");
            // A state may come back later in the list but not twice in a row. The check for an
            // empty list must come first, as last() needs an entry.
            if (history.isEmpty() || history.last() != state)
                history << state;
        }
        return history;
    }
};

TEST_F(AtTheMachine, GoodPicturesReleaseTheEjectorAndThenTheClampAndAreKeptAndCounted)
{
    ASSERT_TRUE(cell.switchOn());
    ASSERT_TRUE(runsGoodCycle());
    EXPECT_EQ(outputHistory(), (QStringList{"C", "", "CE", "C", ""}));
    EXPECT_EQ(program.operationLog(), QStringList{"The system is ready, there is 2 cameras"});

    for (const int camera : {0, 1}) {
        // value(0) gives an empty path if no picture came, so the size check fails instead of an
        // index running past the end.
        for (const int detection : {productDetection, mouldDetection})
            EXPECT_EQ(QImage(pictures(camera, detection, PictureKind::Ok, 1).value(0)).size(), QSize(640, 640));
    }
    // Polled, because the cycle may be over before the counts are in the file. Only the start of
    // the file is compared.
    EXPECT_TRUE(machine.await([] { return fileContent("count.txt").startsWith("2 0 2 0 0 0 "); }));
}

TEST_F(AtTheMachine, APartThatFallsWithinTheBudgetRaisesNoAlarm)
{
    // A budget this large outlasts the hundred polls of lasts() below, so the part can stay in
    // view without an alarm.
    rig::changeParameters([](WizardPara& para) { para[Word::MouldRedetections] = 10000; });
    ASSERT_TRUE(cell.switchOn());
    ASSERT_EQ(machine.open(), Answer::Permitted);

    cell.mould.showHolding({stuckCavity});
    ASSERT_TRUE(machine.awaitCameras());
    // Set by hand instead of through machine.eject(), so that the test can look at the machine
    // while the part still hangs there.
    cell.board.setInput(Input::EjectorBack, true);
    EXPECT_TRUE(lasts([&] { return !machine.mayClamp(); }));

    cell.mould.showHolding({});
    EXPECT_TRUE(machine.close());
    // The same history as after a good cycle: the failed looks in between add no state, and no "A"
    // turns up.
    EXPECT_EQ(outputHistory(), (QStringList{"C", "", "CE", "C", ""}));
}

TEST_F(AtTheMachine, AStuckPartHoldsTheMachineUntilItIsGoneAndTheDoorWasWorked)
{
    const auto held = [&] { return !machine.mayClamp(); };
    ASSERT_TRUE(cell.switchOn());
    ASSERT_TRUE(raisesAlarm());
    EXPECT_TRUE(logs("Camera 2Alarm"));

    // Opening the door silences the alarm but does not release the clamp. Closing it asks for a
    // new look, which finds the part again.
    cell.board.setInput(Input::SafetyDoor, false);
    ASSERT_TRUE(machine.await([&] { return !machine.alarmSounds(); }));
    cell.board.setInput(Input::SafetyDoor, true);
    ASSERT_TRUE(machine.await([&] { return machine.alarmSounds(); })) << "the part is still there";

    cell.mould.showHolding({});
    EXPECT_TRUE(lasts(held)) << "nobody has asked for another look";

    EXPECT_EQ(machine.clearMould(), Answer::Permitted);
    // After the first "CA" come the door opened ("C"), closed on the part ("CA"), opened again by
    // clearMould() ("C"), and the release once the mould is found empty.
    EXPECT_EQ(outputHistory(), (QStringList{"C", "", "CE", "C", "CA", "C", "CA", "C", ""}));
    ASSERT_TRUE(machine.close());
    EXPECT_TRUE(runsGoodCycle());
}

TEST_F(AtTheMachine, ALostCameraCutsTheClampUntilItIsBack)
{
    ASSERT_TRUE(cell.switchOn());
    ASSERT_TRUE(runsGoodCycle());

    cell.mould.camera(1).unplug();
    ASSERT_TRUE(machine.await([&] { return !machine.mayClamp(); }));
    // This remark numbers the camera from 0, while "Camera 2Alarm" numbers the same camera from 1.
    EXPECT_TRUE(logs("The 1th Camera Lost, 2"));
    EXPECT_TRUE(lasts([&] { return !machine.mayClamp(); }));

    cell.mould.camera(1).plug();
    ASSERT_TRUE(logs("Camera Restart"));
    EXPECT_FALSE(machine.mayClamp()) << "only a good mould releases it";
    // Catching a part under the second camera proves that the returned camera is judged again and
    // not merely connected.
    EXPECT_EQ(machine.runCycle(stuckCavity).outcome, Outcome::CaughtStuckPart);
}

TEST_F(AtTheMachine, AMouldLeftOpenThroughACameraLossIsJudgedAgainWhenTheCameraIsBack)
{
    ASSERT_TRUE(cell.switchOn());
    ASSERT_EQ(machine.open(), Answer::Permitted);
    ASSERT_EQ(machine.eject(), Answer::Permitted);

    cell.mould.camera(1).unplug();
    ASSERT_TRUE(machine.await([&] { return !machine.mayClamp(); }));
    cell.mould.camera(1).plug();
    // Nothing is asked of the machine here. As the mould is still open after its ejection, the
    // camera's return alone must bring the new judgement.
    EXPECT_TRUE(machine.await([&] { return machine.mayClamp(); }));
    EXPECT_FALSE(machine.alarmSounds());

    cell.mould.camera(1).unplug();
    ASSERT_TRUE(machine.await([&] { return !machine.mayClamp(); }));
    cell.mould.showHolding({stuckCavity}); // A part falls back in while nobody looks.
    cell.mould.camera(1).plug();
    EXPECT_TRUE(machine.await([&] { return machine.alarmSounds(); }));
    EXPECT_FALSE(machine.mayClamp());

    EXPECT_EQ(machine.clearMould(), Answer::Permitted);
    EXPECT_TRUE(machine.close());
}

TEST_F(AtTheMachine, AMachineThatFallsSilentHasItsClampCutUntilTheNextGoodCycle)
{
    rig::changeParameters([](WizardPara& para) { para[Word::InputTimeout] = 3; });
    ASSERT_TRUE(cell.switchOn());
    ASSERT_TRUE(runsGoodCycle());

    ASSERT_TRUE(machine.await([&] { return !machine.mayClamp() && user.showsBox(); }));
    EXPECT_TRUE(logs("Warnning: No Input Signal"));

    EXPECT_TRUE(runsGoodCycle());
    // Nobody taps the box: the good cycle alone must take it away.
    EXPECT_TRUE(machine.await([&] { return !user.showsBox(); }));
}

TEST_F(AtTheMachine, AMissingSerialPortIsLogged)
{
    QFile::remove(platform::hostPath("/dev/ttyS0"));
    program.start(screen);
    // logs() waits, the check after it does not, so the failure has to be in the log by the time
    // the system reports ready. Both compare whole entries.
    ASSERT_TRUE(logs("The system is ready, there is 2 cameras"));
    EXPECT_TRUE(program.operationLog().contains("IO initialization failed!"));
}

} // namespace
