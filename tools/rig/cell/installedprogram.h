// The monitor as a panel runs it: installed in the root, a process of its own, and seen only from the outside.
#pragma once

#include "core/monitorstate.h"
#include "rig/cell/childprocess.h"

#include <QStringList>

namespace rig {

class Screen;

class InstalledProgram {
public:
    // Installs the build into the root, and makes the program folder the working directory.
    InstalledProgram();
    ~InstalledProgram() { kill(); }

    // As an update does, over whatever is there.
    static void install();
    static QString executable();

    void start(const Screen& screen);
    // As a power cut does.
    void kill();
    bool isRunning() { return m_process.isRunning(); }
    bool hasCrashed() { return m_switchedOn && !isRunning() && m_process.exitStatus() == QProcess::CrashExit; }
    // Whether it has asked the panel for that since it was started.
    bool wantsReboot() const;

    qint64 processId() const { return m_process.processId(); }
    // A number from the process's status file: "Threads", or "VmRSS" and "VmHWM" in KiB.
    qint64 status(const QString& key) const;
    // The file that takes all that it prints.
    static QString outputFile();

    // The remarks of today's operation log, oldest first.
    static QStringList operationLog();
    // The paths of the result pictures, oldest first.
    static QStringList pictures(int camera, int detection, PictureKind kind);

private:
    ChildProcess m_process;
    bool m_switchedOn = false;
    std::size_t m_rebootsBefore = 0;
};

} // namespace rig
