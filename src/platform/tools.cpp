/*
 * Runs outside programs through QProcess, either to their end with the output collected, or
 * detached with the output thrown away; both ways resolve the name through toolPath() first.
 */
#include "platform/tools.h"

#include "platform/host.h"

#include <QProcess>

namespace platform {

QString toolPath(const QString& name)
{
    return root().isEmpty() || name.contains('/') ? name : hostPath("/bin/" + name);
}

ToolResult runTool(const QString& name, const QStringList& arguments, std::chrono::milliseconds timeout)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    // A tool that reads its input meets the end of it at once, instead of waiting for an answer
    // until the time-out.
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(toolPath(name), arguments);
    if (!process.waitForStarted())
        return {};

    if (!process.waitForFinished(static_cast<int>(timeout.count()))) {
        process.kill();
        process.waitForFinished();
    }
    // A tool that ended by itself just before the kill still counts as finished. The state is
    // checked too, because exitStatus() also says NormalExit for a process that outlived the
    // second wait.
    const bool finished = process.state() == QProcess::NotRunning && process.exitStatus() == QProcess::NormalExit;
    return {finished, finished ? process.exitCode() : -1, process.readAll()};
}

bool startDetached(const QString& name, const QStringList& arguments)
{
    QProcess process;
    process.setProgram(toolPath(name));
    process.setArguments(arguments);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    return process.startDetached();
}

} // namespace platform
