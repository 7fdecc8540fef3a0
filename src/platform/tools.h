// Outside programs. Each gets its arguments one by one; no shell is ever involved.
#pragma once

#include <QByteArray>
#include <QStringList>

#include <chrono>

namespace platform {

struct ToolResult {
    bool finished = false; // It started, and ended by itself in time.
    int exitCode = -1;
    QByteArray output; // Standard output and standard error, merged.

    bool succeeded() const { return finished && exitCode == 0; }
};

constexpr std::chrono::milliseconds noTimeout{-1};

// What to hand to QProcess for a tool. Under a stand-in root a bare name means <root>/bin/<name> and nothing else;
// a name with a slash, such as "./tsc", is a file of our own and stays as it is.
QString toolPath(const QString& name);

// Runs a tool to its end, from any thread. One that takes longer than the time-out is killed.
ToolResult runTool(const QString& name, const QStringList& arguments = {},
                   std::chrono::milliseconds timeout = std::chrono::seconds(30));

// Starts a program that lives on by itself. Its output is discarded.
[[nodiscard]] bool startDetached(const QString& name, const QStringList& arguments = {});

} // namespace platform
