// The detection cycle through a million cycles of a model machine, in simulated time: stuck parts and wrong products,
// stalled, lost and untriggered cameras, every release and settings commits. Each violation that the oracle finds is
// counted, and the first is shown with the events that led to it, so that its seed replays it.
//   SIM_SEED=<seed> SIM_CYCLES=<cycles> build/bin/bench_simulation    replays one seed
// $CELLS processes run side by side (4 by default), each on seeds of its own.

#include "report.h"

#include "rig/model/cyclesimulation.h"

#include <QApplication>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A full run covers 1,000,000 / 25,000 = 40 seeds, 1 to 40. The division has to come out even: the
// number of seeds is rounded down, and the cycles of a remainder would go unrun.
constexpr qint64 allCycles = 1'000'000;
constexpr qint64 cyclesPerSeed = 25'000;
constexpr std::uint64_t firstSeed = 1;

// Carries a report from a cell's process to its parent. The order and width of the fields must
// equal those read by operator>>, since the stream holds no names. The number of examples goes
// ahead of them to tell the reader how many follow.
QDataStream& operator<<(QDataStream& stream, const rig::model::SimulationReport& report)
{
    stream << quint64(report.seed) << report.cycles << report.events << report.violations << report.examples.size();
    for (auto example = report.examples.begin(); example != report.examples.end(); ++example)
        stream << example.key() << example->seed << example->where << example->trace;
    return stream;
}

QDataStream& operator>>(QDataStream& stream, rig::model::SimulationReport& report)
{
    quint64 seed = 0;
    int examples = 0;
    stream >> seed >> report.cycles >> report.events >> report.violations >> examples;
    report.seed = seed;
    // The count alone does not decide: when the data ends early the status leaves Ok, and the loop
    // stops instead of going on for a count that the file cannot fill.
    for (; examples > 0 && stream.status() == QDataStream::Ok; --examples) {
        QString kind;
        rig::model::SimulationReport::Example example;
        stream >> kind >> example.seed >> example.where >> example.trace;
        report.examples.insert(kind, example);
    }
    return stream;
}

// Each seed gets a simulation of its own, so that a violation can be replayed from its seed alone,
// without the seeds that ran before it in the same cell.
rig::model::SimulationReport runSeeds(const std::vector<std::uint64_t>& seeds, qint64 cycles)
{
    rig::model::SimulationReport all;
    for (const std::uint64_t seed : seeds) {
        rig::model::CycleSimulation simulation(seed);
        all.add(simulation.run(cycles));
    }
    return all;
}

void print(const rig::model::SimulationReport& report, double seconds)
{
    bench::heading("Detection cycle against a model machine");
    std::printf("  %lld cycles in %.0f s, %.0f cycles per second\n", static_cast<long long>(report.cycles), seconds,
                report.cycles / seconds);
    std::printf("  events\n");
    for (auto event = report.events.begin(); event != report.events.end(); ++event)
        std::printf("    %-50s %lld\n", qPrintable(event.key()), static_cast<long long>(event.value()));
    std::printf("  violations\n");
    for (auto violation = report.violations.begin(); violation != report.violations.end(); ++violation)
        std::printf("    %-50s %lld\n", qPrintable(violation.key()), static_cast<long long>(violation.value()));
    for (auto example = report.examples.begin(); example != report.examples.end(); ++example) {
        std::printf("  first \"%s\": seed %llu, %s\n", qPrintable(example.key()),
                    static_cast<unsigned long long>(example->seed), qPrintable(example->where));
        for (const QString& line : example->trace)
            std::printf("    %s\n", qPrintable(line));
    }
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    rig::model::keepFilesInMemory();
    // Every sandbox goes with this folder at the end, also those of cells that crashed.
    const QTemporaryDir sandboxes(QDir::tempPath() + "/simulation-XXXXXX");
    // Set once the folder has its place and before any fork, so that the cells inherit it and put
    // their temporary files inside.
    qputenv("TMPDIR", QFile::encodeName(sandboxes.path()));
    const QApplication application(argc, argv);
    const auto start = std::chrono::steady_clock::now();
    const auto elapsed = [&] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };

    // A replay runs in this process, without a fork, so a crash strikes the program itself.
    if (qEnvironmentVariableIsSet("SIM_SEED")) {
        const qint64 cycles =
            qEnvironmentVariableIsSet("SIM_CYCLES") ? qEnvironmentVariableIntValue("SIM_CYCLES") : cyclesPerSeed;
        const auto report = runSeeds({qEnvironmentVariable("SIM_SEED").toULongLong()}, cycles);
        print(report, elapsed());
        return report.violationCount() == 0 ? 0 : 1;
    }

    const int cells = qEnvironmentVariableIsSet("CELLS") ? std::max(1, qEnvironmentVariableIntValue("CELLS")) : 4;
    const qint64 seeds = allCycles / cyclesPerSeed;
    std::vector<QFile> results(cells);
    std::vector<std::vector<std::uint64_t>> seedsOf(cells);
    std::vector<pid_t> processes(cells);
    for (int cell = 0; cell < cells; ++cell) {
        // Deals the seeds out in turn: with 4 cells, the second gets 2, 6, 10 and so on up to 38,
        // and no seed goes to two cells. Cells beyond the fortieth get none and send an empty
        // report.
        for (qint64 seed = cell; seed < seeds; seed += cells)
            seedsOf[cell].push_back(firstSeed + seed);
        // Opened before the fork, so that parent and child hold the same file, which has no name
        // to pass on or to delete.
        results[cell].open(std::tmpfile(), QIODevice::ReadWrite, QFile::AutoCloseHandle);
        processes[cell] = fork();
        if (processes[cell] != 0)
            continue;
        QDataStream stream(&results[cell]);
        stream << runSeeds(seedsOf[cell], cyclesPerSeed);
        results[cell].flush();
        // Leaves without running destructors: the child has its own copy of the QTemporaryDir
        // object, which would remove the folder that the other cells still use. Buffers are not
        // written out either, hence the flush above.
        _exit(0);
    }

    // A cell that crashed has left no report, and its cycles are missing from the counts.
    bool allReported = true;
    rig::model::SimulationReport all;
    for (int cell = 0; cell < cells; ++cell) {
        int status = 0;
        // A failed fork is tested first: its -1 handed to waitpid would wait for any child and
        // take the status that belongs to another cell.
        if (processes[cell] < 0 || waitpid(processes[cell], &status, 0) < 0 || !WIFEXITED(status) ||
            WEXITSTATUS(status) != 0) {
            allReported = false;
            std::printf("  cell %d ended without its report (%s %d); its seeds:", cell + 1,
                        WIFSIGNALED(status) ? "signal" : "status",
                        WIFSIGNALED(status) ? WTERMSIG(status) : WEXITSTATUS(status));
            for (const std::uint64_t seed : seedsOf[cell])
                std::printf(" %llu", static_cast<unsigned long long>(seed));
            std::printf("\n");
            continue;
        }
        // The child wrote through the same open file, so the position that both share stands at
        // the end of its report.
        results[cell].seek(0);
        QDataStream stream(&results[cell]);
        rig::model::SimulationReport report;
        stream >> report;
        all.add(report);
    }
    print(all, elapsed());
    return allReported && all.violationCount() == 0 ? 0 : 1;
}
