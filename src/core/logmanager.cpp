/*
 * Files away the logs of earlier runs, then gathers critical Qt messages and crash reports in one
 * text file. The constructor moves and prunes old files before it starts glog and installs the
 * handlers. Ordinary messages come through outputMessage, which holds logLock, while sigcrash
 * calls append without it. A fatal entry also renames the log, so that the next message starts a
 * new file.
 */
#include "core/logmanager.h"

#include "platform/clock.h"
#include "platform/tools.h"

#include <QCoreApplication>
#include <QDir>
#include <QMutex>
#include <QRegularExpression>
#include <glog/logging.h>

#include <atomic>
#include <csignal>
#include <cxxabi.h>
#include <execinfo.h>
#include <memory>
#include <unistd.h>

LogManager* LogManager::__instance = nullptr;

namespace {

constexpr char logFolder[] = "./ved_adi/workspace/LOG/";
constexpr char logPath[] = "./ved_adi/workspace/LOG/log.txt";
constexpr char stdoutFolder[] = "./ved_adi/workspace/log_stdout/";
constexpr int logsKept = 50;
constexpr int stdoutLogsKept = 10;

enum class Severity : char { Critical = 'E', Fatal = 'F' };

QMutex logLock;
// Atomic, because a crash report counts on without holding logLock.
std::atomic<int> messageCount{0};

// Never replaces a log that was filed before, even within the same second.
void fileAway(const QString& path, const QString& stem)
{
    // If the name for a stem is taken, the next file gets the suffix _2, then _3, and so on.
    QString target = logFolder + stem + ".txt";
    for (int number = 2; QFile::exists(target); ++number)
        target = logFolder + stem + QString("_%1.txt").arg(number);
    QFile::rename(path, target);
}

void fileAwayLastRun()
{
    // The sync tool pushes the rename to the disk, so that a power cut does not undo it.
    const auto fileAndSync = [](const QString& path, const QString& prefix) {
        fileAway(path, prefix + platform::now().toString("yyyyMMdd_hhmmss"));
        platform::runTool("sync");
    };
    if (QFile::exists(logPath))
        fileAndSync(logPath, "");
    // The list is complete before the first rename, so moving files within the same folder does
    // not disturb the loop. The new names end in .txt and are not matched at the next start.
    for (const QFileInfo& log : QDir(logFolder).entryInfoList({"*.log"}, QDir::Files | QDir::Hidden, QDir::Time))
        fileAndSync(log.filePath(), "glog_");
}

void prune(const QString& folder, int kept)
{
    // QDir::Time puts the newest first, so mid(kept) holds the oldest ones: of 53 files with 50
    // kept, the three at 50 to 52 go. With 50 or fewer the list is empty.
    for (const QFileInfo& old : QDir(folder).entryInfoList(QDir::Files, QDir::Time).mid(kept))
        QFile::remove(old.filePath());
}

void startGlog()
{
    // glog aborts the program when it is initialised twice.
    if (google::IsGoogleLoggingInitialized())
        return;
    // The flags are set before initialisation. A logbufsecs of 0 writes messages out without
    // delay, and max_log_size counts megabytes.
    FLAGS_log_dir = logFolder;
    FLAGS_logbufsecs = 0;
    FLAGS_max_log_size = 100;
    FLAGS_stop_logging_if_full_disk = true;
    FLAGS_logtostderr = false;
    google::SetLogFilenameExtension(".log");

    // glog keeps the pointer.
    static const QByteArray programName = QFile::encodeName(QCoreApplication::applicationFilePath());
    google::InitGoogleLogging(programName.constData());
}

// Takes no lock. The file is opened for each message: they are rare, and it may have been deleted meanwhile.
void append(Severity severity, const char* sourceFile, int sourceLine, const QString& message)
{
    const QDateTime now = platform::now();
    const QString time = now.toString("yyyyMMdd-HHmmss.zzz");
    // All texts go into a single arg call, which replaces the markers in one go. With chained
    // calls, a %1 inside the message itself would be taken for a marker.
    const QString line = QString("[%1%2 %3 %4:%5] %6\n")
                             .arg(QString(static_cast<char>(severity)), QString::number(messageCount++), time,
                                  QString(sourceFile).section('/', -1), QString::number(sourceLine), message);

    QFile file(logPath);
    // The header appears whenever the file is new: after a start, a deletion or a fatal entry.
    const QString header = file.exists() ? "" : QString(57, '*') + "\ncreate newlog version 17.1.3.2 " + time + '\n';
    if (!file.open(QIODevice::Append))
        return;
    file.write((header + line).toUtf8());
    file.close();

    if (severity == Severity::Fatal)
        fileAway(logPath, "logFatal" + now.toString("yyyy-MM-dd_HH-mm-ss-zzz"));
}

// Empty unless the line of backtrace_symbols names a C++ function.
QString functionName(const QString& symbolLine)
{
    // From "app(_ZN3Foo3barEv+0x1a) [0x4005d0]" the second group takes _ZN3Foo3barEv, which
    // becomes Foo::bar(). What cannot be demangled gives a null pointer, and QString makes an
    // empty string of it.
    const QString mangled = QRegularExpression(R"(\S+\(((\S+)\+\S+)\)\s\S+)").match(symbolLine).captured(2);
    const std::unique_ptr<char, decltype(&std::free)> name(
        abi::__cxa_demangle(mangled.toLatin1().constData(), nullptr, nullptr, nullptr), &std::free);
    return name.get();
}

void appendBacktrace()
{
    constexpr int maxFrames = 1024;
    void* frames[maxFrames];
    const int count = backtrace(frames, maxFrames);
    // The strings lie in the same block as the pointer array, so one free releases them all. The
    // result is null if the allocation fails, which the loop condition checks.
    const std::unique_ptr<char*, decltype(&std::free)> symbols(backtrace_symbols(frames, count), &std::free);

    for (int frame = 0; symbols && frame < count; ++frame) {
        const QString symbol = symbols.get()[frame];
        append(Severity::Critical, __FILE__, __LINE__, QString("org %1 : \"%2\"").arg(frame).arg(symbol));
        if (const QString name = functionName(symbol); !name.isEmpty())
            append(Severity::Critical, __FILE__, __LINE__, QString("%1 %2").arg(frame).arg(name));
    }
}

} // namespace

LogManager::LogManager(QObject* parent) : QObject(parent)
{
    QDir().mkpath(logFolder);
    fileAwayLastRun();
    prune(logFolder, logsKept);
    prune(stdoutFolder, stdoutLogsKept);
    startGlog();

    qInstallMessageHandler(outputMessage);
    // A qFatal message ends in SIGABRT, so it is filed by outputMessage first, and the crash
    // report then goes into a new log.
    for (const int sig : {SIGSEGV, SIGABRT, SIGFPE})
        std::signal(sig, sigcrash);
}

void LogManager::outputMessage(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type != QtCriticalMsg && type != QtFatalMsg)
        return;
    const QMutexLocker locker(&logLock);
    append(type == QtFatalMsg ? Severity::Fatal : Severity::Critical, context.file, context.line, message);
}

void LogManager::sigcrash(int sig)
{
    // After a SIGABRT, the std::abort at the end would otherwise enter this handler again and
    // again.
    std::signal(sig, SIG_DFL);

    // The crash may have come inside the log's lock or the allocator's. So the report goes round the one, and the
    // alarm ends the process if it gets stuck in the other.
    constexpr unsigned secondsForTheReport = 10;
    alarm(secondsForTheReport);

    const QString rule(105, '*');
    for (const QString& line : {QString("\n"), rule, "crashed!!!----" + QString::number(sig)})
        append(Severity::Critical, __FILE__, __LINE__, line);
    appendBacktrace();
    append(Severity::Fatal, __FILE__, __LINE__, rule);
    std::abort();
}
