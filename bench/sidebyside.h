#pragma once

// Runs a long trial in several cells at once. Each cell is a process, since a process has only one root.

#include "report.h"

#include "core/texts.h"
#include "rig/cell/mouldingcell.h"
#include "rig/privateloopback.h"
#include "rig/trials/findings.h"
#include "support/sandbox.h"

#include <QCoreApplication>
#include <QDataStream>

#include <sys/wait.h>
#include <unistd.h>

namespace bench {

struct Cell {
    int number;
    int of;
    rig::Screen& screen;
    rig::MouldingCell& cell;

    // Its part of so many runs.
    int share(int total) const { return (total + of - 1 - number) / of; }
};

using Trial = std::function<rig::Findings(const Cell&)>;

// A cell mostly waits, so a few of them fit on two cores.
inline int cellCount(int usual = 4)
{
    return qEnvironmentVariableIsSet("CELLS") ? std::max(1, qEnvironmentVariableIntValue("CELLS")) : usual;
}

inline void runCell(int number, int cells, int cameraCount, const Trial& trial, QFile& result)
{
    rig::usePrivateLoopback();
    int argc = 0;
    const QCoreApplication application(argc, nullptr);
    fillTextTable();
    const Sandbox sandbox;
    rig::Screen screen(rig::smallScreen);
    rig::MouldingCell cell(screen, cameraCount, {320, 320});

    const rig::Findings findings = trial({number, cells, screen, cell});
    QDataStream stream(&result);
    stream << findings.figures << findings.faults;
    result.flush();
}

inline std::vector<rig::Findings> sideBySide(int cells, int cameraCount, const Trial& trial)
{
    std::vector<QFile> results(cells);
    for (int number = 0; number < cells; ++number) {
        results[number].open(std::tmpfile(), QIODevice::ReadWrite, QFile::AutoCloseHandle);
        if (fork() == 0) {
            runCell(number, cells, cameraCount, trial, results[number]);
            _exit(0);
        }
    }
    while (wait(nullptr) > 0) {
    }

    std::vector<rig::Findings> all;
    for (QFile& result : results) {
        rig::Findings& findings = all.emplace_back();
        result.seek(0);
        QDataStream stream(&result);
        stream >> findings.figures >> findings.faults;
        findings.expect(stream.status() == QDataStream::Ok, "a cell broke off");
    }
    return all;
}

inline void count(const QString& what, int number, Target target = {})
{
    row("  " + what.toStdString(), std::to_string(number), "", "", verdict(number, "", target));
}

// Prints the sums of the figures, and the faults. Returns the status for the program to end with.
inline int conclude(const std::vector<rig::Findings>& cells)
{
    rig::Findings sum;
    for (const rig::Findings& findings : cells) {
        for (const QString& name : findings.figures.keys())
            sum.figures[name] += findings.figures[name];
        sum.faults << findings.faults;
    }
    for (const QString& name : sum.figures.keys())
        count(name, sum.figures[name]);
    count("faults", sum.faults.size(), atMost(0));
    for (const QString& fault : qAsConst(sum.faults))
        std::printf("    %s\n", qPrintable(fault));
    return sum.faults.isEmpty() ? 0 : 1;
}

} // namespace bench
