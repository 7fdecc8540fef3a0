// Stand-ins for the tools that the monitor runs. Each records its arguments and succeeds, unless it is told otherwise.
// "date -s" moves the root's clock, "mount" and "umount" keep the root's /proc/mounts, and "ipcrm" does remove.
#pragma once

#include <QDateTime>
#include <QStringList>

#include <vector>

namespace rig {

struct ToolScript {
    QByteArray output;
    int exitCode = 0;
    int delayMs = 0;
};

// Puts a stand-in at <root>/bin/<name>, or at the path itself for a name with a slash, such as "./tsc".
void installTool(const QString& name);
void removeTool(const QString& name);

// From here on the tool behaves like this. It is named without a folder: "tsc".
void scriptTool(const QString& name, const ToolScript& script);
ToolScript toolScript(const QString& name);

// Every call so far, in order, as the tool's name followed by its arguments; or only the arguments of one tool's.
std::vector<QStringList> toolCalls();
std::vector<QStringList> toolCalls(const QString& name);
void recordToolCall(const QStringList& nameAndArguments);

// Makes platform::now() read this time, and run on from it.
void setClock(const QDateTime& time);

// From here on blkid lists a stick, which FindAU mounts on <root>/mnt.
void plugUsbStick();

// A file that the build leaves beside the programs, such as "bin/rig-tool".
QString builtFile(const QString& path);

} // namespace rig
