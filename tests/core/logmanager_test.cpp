/*
 * Checks what a LogManager leaves on disk: which messages reach log.txt, how an earlier run's
 * files are renamed and pruned, and what a crash report says. The work happens in children started
 * by EXPECT_EXIT and the parent reads the log folder once they have ended, so files are the only
 * channel between the two.
 */
#include "core/logmanager.h"
#include "support/panelfixture.h"

#include <QDateTime>
#include <QDir>
#include <gmock/gmock.h>

#include <csignal>
#include <sys/resource.h>

using testing::HasSubstr;

// Not file-local, so that the report can name it.
__attribute__((noinline)) void crashOnPurpose(int /*signal*/)
{
    // Undoes the one-byte limit that crashInsideTheLogsLock sets, since the crash report could not
    // be written under it.
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_FSIZE, &limit);
    std::raise(SIGSEGV);
}

namespace {

const QString folder = "ved_adi/workspace/LOG/";

// A write beyond the size limit raises a signal, and so crashes the program in the middle of a log line.
void crashInsideTheLogsLock()
{
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = 1;
    setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, crashOnPurpose);
    qCritical("never finished");
}

// The log manager takes over the process, so each case runs it in a child.
class Logs : public PanelFixture {
protected:
    static void underLogManager(void (*work)())
    {
        const LogManager manager;
        work();
        // Ends the child before the scope does, so neither the destructor of manager nor any
        // static destructor or atexit handler runs.
        std::_Exit(0);
    }

    static QStringList logs(const QString& pattern) { return QDir(folder).entryList({pattern}, QDir::Files); }
};

} // namespace

TEST_F(Logs, OnlyCriticalMessagesAreKept)
{
    const auto work = [] {
        qWarning("dropped");
        QMessageLogger("src/a/b.cpp", 12, "").critical("first 模");
    };
    EXPECT_EXIT(underLogManager(work), testing::ExitedWithCode(0), "");
    EXPECT_THAT(fileContent(folder + "log.txt").toStdString(),
                testing::MatchesRegex("\\*{57}\ncreate newlog version 17\\.1\\.3\\.2 [-0-9.]{19}\n"
                                      "\\[E0 [-0-9.]{19} b\\.cpp:12] first 模\n"));
}

TEST_F(Logs, TheLastRunIsFiledAwayAndOldLogsArePruned)
{
    for (int age = 1; age <= 57; ++age) {
        QFile old(folder + QString("old%1").arg(age));
        writeFile(old.fileName(), "");
        // QFile sets a file time only on an open file.
        ASSERT_TRUE(old.open(QIODevice::ReadOnly));
        old.setFileTime(QDateTime::currentDateTime().addDays(-age), QFile::FileModificationTime);
    }
    for (const char* name : {"log.txt", "a.log", "b.log"})
        writeFile(folder + name, name);

    EXPECT_EXIT(underLogManager([] {}), testing::ExitedWithCode(0), "");
    // The three renamed files and old1 to old47 make up the 50; old48 to old57, the longest
    // unmodified, are gone.
    EXPECT_EQ(logs("*").size(), 50);
    EXPECT_EQ(logs("glog_*.txt").size(), 2);
    EXPECT_EQ(logs("????????_??????.txt").size(), 1);
    EXPECT_EQ(logs("old4[78]"), QStringList{"old47"});
}

TEST_F(Logs, ACrashLeavesAReadableReportEvenInsideTheLock)
{
#ifdef __SANITIZE_THREAD__
    GTEST_SKIP() << "The sanitizer delivers signals later, and from elsewhere";
#endif
    // The unary plus turns the lambda into a plain function pointer, so that both list entries
    // have one type.
    for (void (*crash)() : {+[] { crashOnPurpose(0); }, crashInsideTheLogsLock}) {
        // Without a fresh folder the second round would also count the reports of the first.
        QDir(folder).removeRecursively();
        EXPECT_EXIT(underLogManager(crash), testing::KilledBySignal(SIGABRT), "");

        const QStringList reports = logs("logFatal*.txt");
        ASSERT_EQ(reports.size(), 2) << "the crash, and the abort that ends its report";
        const std::string report = fileContent(folder + reports.first()).toStdString();
        // SIGSEGV is signal 11 on Linux.
        EXPECT_THAT(report, HasSubstr("crashed!!!----11\n"));
        EXPECT_THAT(report, HasSubstr(" crashOnPurpose(int)\n"));
    }
}
