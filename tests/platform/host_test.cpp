/*
 * Checks the platform layer against a sandbox that stands for the machine: paths, tools, the clock
 * and file writes. Each test gets a fresh Sandbox through the Host fixture, and scripted tools
 * record their arguments and decide how they end.
 */
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/host.h"
#include "platform/tools.h"
#include "rig/standintools.h"
#include "support/printers.h"
#include "support/sandbox.h"

#include <QDir>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

using namespace platform;

class Host : public testing::Test {
protected:
    Sandbox sandbox;
};

TEST_F(Host, TheRootIsTheWholeOutsideWorld)
{
    EXPECT_EQ(hostPath("/dev/led"), sandbox.root() + "/dev/led");
    // Relative paths are not moved below the root.
    EXPECT_EQ(hostPath("./PARAM.db"), "./PARAM.db");
    EXPECT_FALSE(runTool("true").finished) << "PATH must not be tried";

    EXPECT_FALSE(isInterfaceUsable("lo"));
    writeFile(hostPath("/etc/interfaces"), "veth0\nlo\n");
    EXPECT_TRUE(isInterfaceUsable("lo"));
    // A name has to match a whole line, and veth is merely the start of veth0.
    EXPECT_FALSE(isInterfaceUsable("veth"));
}

TEST_F(Host, ToolsGetTheirArgumentsUntouchedAndReportHowTheyEnded)
{
    // A shell would split, run or drop these, so they arrive intact if none is involved.
    const QStringList arguments{"two words", "; reboot", "$(reboot)", ""};
    rig::scriptTool("ping", {"unreachable", 2});
    const ToolResult failed = runTool("ping", arguments);
    // A tool that exits with an error has still finished. One that outlasts its time limit has
    // not.
    EXPECT_TRUE(failed.finished);
    EXPECT_EQ(failed.exitCode, 2);
    EXPECT_EQ(failed.output, "unreachable");
    EXPECT_EQ(rig::toolCalls(), std::vector{QStringList{"ping"} + arguments});

    rig::scriptTool("ping", {"", 0, 60000});
    EXPECT_FALSE(runTool("ping", {}, std::chrono::milliseconds(50)).finished);
}

TEST_F(Host, TheDateToolMovesTheClock)
{
    ASSERT_TRUE(runTool("date", {"-s", "2031-03-04 12:00:00"}).succeeded());
    EXPECT_EQ(today(), QDate(2031, 3, 4));
}

TEST_F(Host, AWriteThatFailsLeavesTheOldFile)
{
    writeFile("kept", "old");
    writeFile("source", QByteArray(100, 'x'));

    // Writing past the limit raises SIGXFSZ, which ends the process by default. When it is
    // ignored, the write fails with an error instead.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit roomy{};
    getrlimit(RLIMIT_FSIZE, &roomy);
    // Lowering just the soft limit to 10 bytes allows it to be raised again afterwards.
    const rlimit full{10, roomy.rlim_max};
    setrlimit(RLIMIT_FSIZE, &full);
    const bool replaced = replaceFile("kept", QByteArray(100, 'x'));
    const bool copied = copyFile("source", "kept");
    // Restored before the checks, so that their own output is not cut off.
    setrlimit(RLIMIT_FSIZE, &roomy);

    EXPECT_FALSE(replaced);
    EXPECT_FALSE(copied);
    EXPECT_EQ(fileContent("kept"), "old");
}

TEST_F(Host, FilesKeptAsideNeverReplaceEachOther)
{
    for (const char* content : {"first", "second"}) {
        writeFile("broken", content);
        ASSERT_TRUE(keepAside("broken"));
    }
    EXPECT_EQ(QDir().entryList({"broken*"}).size(), 2);
    EXPECT_FALSE(QFile::exists("broken"));
}
