/*
 * Runs the window under the real application class and works it by touch, from waking the screen
 * to automatic logout and calibration. The main function hands MApplication to the test runner.
 */
#include "app/mapplication.h"
#include "cameras/view/cammerwidget.h"
#include "core/panel.h"
#include "rig/standintools.h"
#include "support/monitorfixture.h"
#include "support/runtests.h"

using Application = MonitorFixture;

TEST_F(Application, TheFirstPressOnlyWakesTheScreenAndALoginRunsOut)
{
    start(1, {{Word::AutoLogoutTime, 1}});
    window->monitorState().access = AccessLevel::Advanced;
    LCDOnOff(false);

    // The tap that lights the screen must not reach the view; the same tap on a lit screen opens
    // the side menu.
    finger::tap(window->views().all()[0]);
    EXPECT_FALSE(isScreenOff());
    EXPECT_FALSE(window->screens().sideMenu.isVisible());
    finger::tap(window->views().all()[0]);
    EXPECT_TRUE(window->screens().sideMenu.isVisible());

    EXPECT_TRUE(waitUntil([&] { return state().access == AccessLevel::LoggedOut; }));
}

TEST_F(Application, ALongPressWithoutCamerasCalibratesAndRestarts)
{
    rig::installTool("./tsc");
    start(0);
    QWidget* view = window->views().all()[0];
    finger::tap(view);

    finger::press(view, {300, 300});
    ASSERT_TRUE(waitUntil([&] { return user.notices.contains(text(Text::ReleaseToCalibrate)); }));
    // Holding only shows the notice. The tools start on release, calibration before the reboot.
    EXPECT_TRUE(rig::toolCalls().empty());
    finger::release(view, {300, 300});
    EXPECT_EQ(rig::toolCalls(), (std::vector<QStringList>{{"tsc"}, {"reboot"}}));
}

int main(int argc, char** argv)
{
    return runTests<MApplication>(argc, argv);
}
