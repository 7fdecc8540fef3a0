/*
 * Exercises lamp and screen requests, the search for a USB stick and the orderly exit without real
 * hardware. System paths go through hostPath to files that the tests write and read, while
 * scripted tools answer for blkid, mount and umount and record their calls.
 */
#include "core/panel.h"
#include "core/usbstick.h"
#include "platform/host.h"
#include "platform/paneldevice.h"
#include "platform/writequeue.h"
#include "rig/standintools.h"
#include "support/panelfixture.h"

#include <QDir>
#include <QScopeGuard>
#include <QThread>

#include <unistd.h>

using platform::hostPath;
using Panel = PanelFixture;

namespace {

// The child that the death test starts runs the test anew, in a sandbox of its own, so it is told the parent's file.
constexpr char probeVariable[] = "MOULD_MONITOR_EXIT_PROBE";

} // namespace

TEST_F(Panel, ScreenAndLampRequestsReachTheDevice)
{
    gfLED = platform::openPanelDevice();
    LEDOnOff(Lamp::Ok, true);
    LEDOnOff(Lamp::Ok, false);
    LCDOnOff(false);
    EXPECT_TRUE(isScreenOff());
    LCDOnOff(true);
    // The exchange sets gfLED to -1, so the global does not keep the number of a closed
    // descriptor.
    close(std::exchange(gfLED, -1));

    EXPECT_EQ(fileContent(hostPath("/dev/led")), "5A0180FF\n5A0180BF\n5A018A00\n5A018B00\n");
}

TEST_F(Panel, OnlyAStickBesideTheSystemDiskIsMounted)
{
    const QByteArray system = "/dev/mmcblk0p2: TYPE=\"ext4\"\n/dev/mmcblk0p3: TYPE=\"vfat\"\n";
    const QByteArray sticks = "/dev/sdb1: TYPE=\"exfat\"\n/dev/sdc1: TYPE=\"ntfs\"\n";
    // The order of the listing matters: sticks before the system disk give nothing, while system +
    // sticks below mounts the first stick.
    for (const QByteArray& listing : {QByteArray(), system, sticks + system}) {
        rig::scriptTool("blkid", {listing});
        EXPECT_EQ(FindAU(), "");
    }
    EXPECT_TRUE(rig::toolCalls("mount").empty());

    // Both mounts left on /mnt have to go, hence the two umount calls expected.
    writeFile(hostPath("/proc/mounts"), "/dev/sdd1 /mnt vfat rw\n/dev/sde1 /mnt vfat rw\n");
    rig::scriptTool("blkid", {system + sticks});
    EXPECT_EQ(FindAU(), hostPath("/mnt"));
    EXPECT_EQ(rig::toolCalls("umount").size(), 2u);
    EXPECT_EQ(rig::toolCalls("mount").back(), (QStringList{"/dev/sdb1", "/mnt"}));

    rig::scriptTool("mount", {"", 32});
    EXPECT_EQ(FindAU(), "");
}

TEST_F(Panel, ExitWaitsForTheWritesOnTheirWay)
{
    const std::string style = GTEST_FLAG_GET(death_test_style);
    // A child that merely forks would lack the parent's other threads; this style executes the
    // program again instead.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The parent finds the variable unset and names a file in its own sandbox; the child inherits
    // the value set below.
    const QString probe = qEnvironmentVariableIsSet(probeVariable) ? qEnvironmentVariable(probeVariable)
                                                                   : QDir().absoluteFilePath("count.txt");
    qputenv(probeVariable, QFile::encodeName(probe));
    const auto restore = qScopeGuard([&] {
        qunsetenv(probeVariable);
        GTEST_FLAG_SET(death_test_style, style);
    });

    const auto writeAndExit = [&] {
        // Slower than the watchdog's second, as a flush to the panel's flash can be.
        platform::writeLater(probe, [probe] {
            QThread::msleep(1500);
            writeFile(probe, "counted");
        });
        Exit(0);
    };
    EXPECT_EXIT(writeAndExit(), testing::ExitedWithCode(0), "");
    // The exit code alone would not show a write that was cut short.
    EXPECT_EQ(fileContent(probe), "counted");
}
