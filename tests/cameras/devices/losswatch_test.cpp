/*
 * Unplugs and replugs simulated cameras and follows the loss watch from the noticed loss to the
 * restart. CameraCheck judges a camera and sets gisLost; CameraRestart may be called again and
 * again and clears it once the cameras are back. The tests check that losses are counted once,
 * that slots and picture sizes are kept, that the clamp is cut only while detection runs, and that
 * even a loss nobody saw is found.
 */
#include "devicefixture.h"

#include "cameras/discovery/losswatch.h"
#include "core/io/controlport.h"
#include "rig/ioboard.h"

#include <QSignalSpy>
#include <QTest>

namespace {

using namespace std::chrono_literals;
using rig::Family;

class CameraLoss : public DeviceFixture {
protected:
    CameraLoss()
    {
        gpControlIO = &port;
        // The counter is global and would carry over from the test before, but the log lines quote
        // it.
        gLost = 0;
        para[Word::Contrast] = 50; // Neutral on a Galaxy camera.
    }

    ~CameraLoss() override { gpControlIO = nullptr; }

    void startWatching()
    {
        startCameras();
        watch.emplace(cameras, operationLog, state);
        // Each camera has delivered once before a test starts, so a later silence is a real loss.
        for (Camera* camera : cameras)
            nextFrame(*camera);
    }

    bool recovers()
    {
        return waitUntil([this] {
            // CameraRestart is called only while the loss lasts, so the restart signal can be
            // counted.
            if (gisLost)
                watch->CameraRestart();
            return !gisLost;
        });
    }

    bool staysLost()
    {
        // Three attempts with a pause of 100 ms between them; a recovery ends the loop early and
        // makes the result false.
        for (int attempt = 0; attempt < 3 && gisLost; ++attempt) {
            QTest::qWait(100);
            watch->CameraRestart();
        }
        return gisLost;
    }

    // What the cycle would judge at once.
    static int waitingBrightness(Camera& camera) { return camera.takeFrame().value_or(Frame{{}, -1, {}}).brightness; }

    // Compared with the level at the start, so the tests need not know which level stops the
    // clamp.
    bool isClampProhibited() const { return port.IOState(ControlPort::Direction::Out, Output::Clamp) != clampAtStart; }

    // The order matters: the level at the start is read through the port, and the watch, which
    // uses the cameras, goes first at the end.
    rig::IoBoard board;
    ControlPort port;
    const bool clampAtStart = port.IOState(ControlPort::Direction::Out, Output::Clamp);
    std::optional<LossWatch> watch;
};

class CameraLossByFamily : public CameraLoss, public testing::WithParamInterface<Family> {};

} // namespace

TEST_P(CameraLossByFamily, AReplugEndsWithAFreshFrameAgainAndAgain)
{
    rig::FolderCamera source("CAM", plain(10), GetParam());
    startWatching();
    Camera& camera = *cameras[0];
    const QSignalSpy losses(&*watch, &LossWatch::cameraLost);
    const QSignalSpy restarts(&*watch, &LossWatch::camerasRestarted);

    for (int round = 1; round <= 3; ++round) {
        operationLog.lines.clear();
        source.unplug();
        watch->CameraCheck(0);
        // A second check of the same loss must neither count nor signal it again.
        watch->CameraCheck(0);
        EXPECT_FALSE(camera.isOpened());
        watch->CameraRestart();
        ASSERT_TRUE(gisLost);

        // The picture changes before the plug goes in, so an old frame that survived the restart
        // would show the wrong brightness: 50, 100 and 150 in the three rounds.
        source.show(plain(round * 50));
        source.plug();
        ASSERT_TRUE(recovers());
        EXPECT_NEAR(waitingBrightness(camera), round * 50, 1);
        EXPECT_EQ(operationLog.lines.first(), QString("The %1th Camera Lost, 1").arg(round));
        EXPECT_EQ(operationLog.lines.last(), "Camera Restart");
        EXPECT_EQ(losses.count(), round);
        EXPECT_EQ(restarts.count(), round);
    }
}

INSTANTIATE_TEST_SUITE_P(, CameraLossByFamily,
                         testing::Values(Family::Galaxy, Family::Ids, Family::MindVision, Family::Mvs,
                                         Family::Network));

TEST_F(CameraLoss, CutsTheClampUnlessDetectionIsStopped)
{
    rig::FolderCamera source("CAM", plain(10));
    startWatching();
    watch->CameraCheck(0);
    EXPECT_FALSE(gisLost);

    // Stopped comes first, while the clamp still has its level from the start to be compared with.
    for (const RunState run : {RunState::Stopped, RunState::Running}) {
        state.cycle.run = run;
        source.unplug();
        watch->CameraCheck(0);
        EXPECT_EQ(isClampProhibited(), run == RunState::Running);
        source.plug();
        ASSERT_TRUE(recovers());
    }
    // The port's state changes at once; the board is given time to follow.
    EXPECT_TRUE(waitUntil([&] { return board.output(Output::Clamp) != clampAtStart; }));
}

TEST_F(CameraLoss, LastsWhileTheCameraRefusesOrHasAnotherSize)
{
    rig::FolderCamera source("CAM", plain(10), Family::MindVision);
    startWatching();
    source.unplug();
    watch->CameraCheck(0);

    source.refuseToOpen(true);
    source.plug();
    EXPECT_TRUE(staysLost());
    source.refuseToOpen(false);
    // The camera opens again, but at 32 by 24 instead of 64 by 48, which must not count as a
    // recovery.
    source.show(plain(20, {32, 24}));
    EXPECT_TRUE(staysLost());
    EXPECT_FALSE(cameras[0]->isOpened());
    // The start and six attempts to restart leave three lines, so an outcome that repeats itself
    // is not logged anew.
    EXPECT_EQ(operationLog.lines.filter("Mind").size(), 3);

    source.show(plain(30));
    ASSERT_TRUE(recovers());
    EXPECT_EQ(waitingBrightness(*cameras[0]), 30);
}

TEST_F(CameraLoss, BringsBackEveryCameraThatWentWithTheFirst)
{
    rig::FolderCamera first("CAM1", plain(10));
    rig::FolderCamera second("CAM2", plain(20));
    startWatching();
    first.unplug();
    second.unplug();
    // Both have to be silent before the checks, so that the second loss falls within the first and
    // gLost stays at 1.
    ASSERT_TRUE(waitUntil([&] { return cameras[1]->silence() > 1s; }));
    watch->CameraCheck(0);
    watch->CameraCheck(1);
    EXPECT_EQ(gLost, 1);

    second.show(plain(40));
    first.plug();
    second.plug();
    ASSERT_TRUE(recovers());
    EXPECT_EQ(waitingBrightness(*cameras[1]), 40);
}

TEST_F(CameraLoss, ACameraThatWasAwayUnnoticedIsLostByItsSilence)
{
    rig::FolderCamera source("CAM", plain(10));
    startWatching();
    source.unplug();
    cameras[0]->SetGamma(); // Any call that misses the camera kills the handle.
    source.show(plain(40));
    source.plug();

    // The camera is plugged in again by now, so only the time without frames can give the loss
    // away.
    ASSERT_TRUE(waitUntil([&] {
        watch->CameraCheck(0);
        return gisLost;
    }));
    ASSERT_TRUE(recovers());
    EXPECT_EQ(waitingBrightness(*cameras[0]), 40);
}

TEST_F(CameraLoss, ATriggeredCameraThatWasAwayUnnoticedIsLostByThePictureThatItDoesNotGive)
{
    rig::FolderCamera source("CAM", plain(10));
    para[Word::ExternalTrigger] = 1;
    startWatching();
    source.unplug();
    cameras[0]->SetGamma();
    source.plug();
    watch->CameraCheck(0);
    EXPECT_FALSE(gisLost) << "silent between its triggers";

    // Silence is normal for a triggered camera until a picture has been asked for; from then on a
    // missing one counts as a loss.
    cameras[0]->askForPicture();
    ASSERT_TRUE(waitUntil([&] {
        watch->CameraCheck(0);
        return gisLost;
    }));
    ASSERT_TRUE(recovers());
    source.show(plain(40));
    EXPECT_TRUE(comesToShow(*cameras[0], 40));
}

TEST_F(CameraLoss, ATriggeredCameraIsReopenedThoughAnotherWasBlamed)
{
    rig::FolderCamera first("CAM1", plain(10));
    rig::FolderCamera second("CAM2", plain(20));
    para[Word::ExternalTrigger] = 1;
    startWatching();
    second.unplug();
    // Only slot 0 is checked although slot 1 is gone. The restart has to reopen both, or the
    // second would stay dead.
    watch->CameraCheck(0);
    EXPECT_TRUE(staysLost());

    second.plug();
    ASSERT_TRUE(recovers());
    second.show(plain(40));
    EXPECT_TRUE(comesToShow(*cameras[1], 40));
}

TEST_F(CameraLoss, CamerasKeepTheirSlotsWhenTheyComeBackInAnotherOrder)
{
    rig::FolderCamera first("CAM1", plain(10));
    rig::FolderCamera second("CAM2", plain(20));
    startWatching();
    first.unplug();
    watch->CameraCheck(0);

    // The folder name CAM3 sorts behind CAM2, but the serial number is still CAM1. The camera must
    // return to slot 0 by its serial, not by its place in the search.
    rig::FolderCamera("CAM3", plain(30)).describe("serial", "CAM1");
    ASSERT_TRUE(recovers());
    EXPECT_EQ(waitingBrightness(*cameras[0]), 30);
    EXPECT_TRUE(comesToShow(*cameras[1], 20));
}
