// The detection cycle at a moulding machine that exists only as a model, in time that passes only for them: random
// stuck parts and wrong products, cameras that stall, go and come back or miss their trigger, an operator who releases
// alarms in every way, stops, resamples and commits settings. The cycle, its stations and regions, the settings commit
// and the IO facade are the real ones; the cameras deliver small rendered frames. An oracle that knows what the mould
// holds judges every movement of the machine. One seed gives one run, the same each time.
#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>

namespace rig::model {

struct SimulationReport {
    std::uint64_t seed = 0;
    qint64 cycles = 0;
    QMap<QString, qint64> events;
    QMap<QString, qint64> violations;
    // Per kind of violation: the seed of its first occurrence, where it was, and the events that led to it.
    struct Example {
        quint64 seed = 0;
        QString where;
        QStringList trace;
    };
    QMap<QString, Example> examples;

    qint64 violationCount() const;
    // Adds another run's counts; an example stays the first that was added.
    void add(const SimulationReport& other);
};

// Puts the sandboxes of the runs that follow on a file system in memory, where the computer has one. The log, the
// records and the pictures stay real files; a million cycles write and delete a great many of them.
void keepFilesInMemory();

// One run; a process has room for one at a time, since the cycle lives on globals.
class CycleSimulation {
public:
    explicit CycleSimulation(std::uint64_t seed);
    ~CycleSimulation();

    SimulationReport run(qint64 cycles);

private:
    class Run;
    std::unique_ptr<Run> m_run;
};

} // namespace rig::model
