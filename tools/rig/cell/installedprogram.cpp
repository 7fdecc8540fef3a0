/*
 * Installs the built monitor with CMake, runs it as a child process, and learns about it from what
 * it leaves outside: tool calls, its status in /proc, its log database and its picture folders.
 * start() and kill() may alternate freely, and each start begins with a kill.
 */
#include "rig/cell/installedprogram.h"

#include "core/database.h"
#include "core/programfolder.h"
#include "platform/files.h"
#include "platform/host.h"
#include "rig/cell/screen.h"
#include "rig/root.h"
#include "rig/standintools.h"

#include <QDir>
#include <QRegularExpression>
#include <QSqlQuery>

namespace rig {

InstalledProgram::InstalledProgram()
{
    install();
    QDir::setCurrent(programFolder());
}

void InstalledProgram::install()
{
    // Without such a root, the installation would go into the real system.
    if (platform::root().isEmpty())
        qFatal("The program is installed only into a stand-in root");
    QProcess cmake;
    cmake.start(CMAKE_PROGRAM, {"--install", builtFile("."), "--prefix", QFileInfo(programFolder()).path()});
    if (!cmake.waitForFinished(-1) || cmake.exitCode() != 0)
        qFatal("The installation failed: %s", cmake.readAllStandardError().constData());
}

QString InstalledProgram::executable()
{
    return programFolder() + "/mould-monitor";
}

void InstalledProgram::start(const Screen& screen)
{
    kill();
    // Calls from earlier runs stay on record: with 2 before the start, only a third one counts as
    // a wish to reboot.
    m_rebootsBefore = toolCalls("reboot").size();
    m_process.setProcessEnvironment(screen.environment());
    m_process.setWorkingDirectory(programFolder());
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    // Appends, so that the output of earlier runs survives a restart.
    m_process.setStandardOutputFile(outputFile(), QIODevice::Append);
    m_process.start(executable(), QStringList());
    m_switchedOn = true;
    if (!m_process.waitForStarted(-1))
        qFatal("%s does not start", qPrintable(executable()));
}

void InstalledProgram::kill()
{
    m_process.end();
    // Our own kill also ends the process with CrashExit; this flag keeps hasCrashed() from
    // reporting it.
    m_switchedOn = false;
    // Qt keeps its lock on the serial port outside the root, where no restart of a panel clears it away.
    const QString locks = "LCK.." + platform::hostPath("/dev/ttyS*").replace('/', '_');
    // The names contain the port's whole path with underscores for slashes, so the pattern spares
    // the locks of ports outside this root.
    for (QDir folder : {QDir("/var/lock"), QDir::temp()}) {
        for (const QString& name : folder.entryList({locks}, QDir::Files))
            folder.remove(name);
    }
}

bool InstalledProgram::wantsReboot() const
{
    return toolCalls("reboot").size() > m_rebootsBefore;
}

qint64 InstalledProgram::status(const QString& key) const
{
    const QString lines = platform::readFile(QString("/proc/%1/status").arg(processId())).value_or("");
    // The line break ties the key to the start of a line. If the process has gone, nothing matches
    // and the result is 0.
    return QRegularExpression('\n' + key + ":\\s*(\\d+)").match(lines).captured(1).toLongLong();
}

QString InstalledProgram::outputFile()
{
    return platform::hostPath("/var/monitor.log");
}

QStringList InstalledProgram::operationLog()
{
    Database log("rigOperationLog");
    QStringList remarks;
    // A log that can't be opened counts as empty.
    if (!log.open(operationLogDatabase))
        return remarks;
    for (QSqlQuery rows("SELECT remarks FROM RECORD ORDER BY rowid", log.handle()); rows.next();)
        remarks << rows.value(0).toString();
    return remarks;
}

QStringList InstalledProgram::pictures(int camera, int detection, PictureKind kind)
{
    const QDir folder(alarmImageFolder(camera, detection, kind));
    QStringList paths;
    // QDir::Time puts the newest first, hence the reversal.
    for (const QFileInfo& file : folder.entryInfoList({"*.jpg"}, QDir::Files, QDir::Time | QDir::Reversed))
        paths << file.absoluteFilePath();
    return paths;
}

} // namespace rig
