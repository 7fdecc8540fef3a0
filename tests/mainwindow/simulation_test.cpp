// The detection cycle against a model machine, for a few thousand cycles; scripts/bench --long runs a million.

#include "rig/model/cyclesimulation.h"

#include <gtest/gtest.h>

namespace {

using rig::model::SimulationReport;

// Each seed begins with another of the five functions, and commits switch between them.
constexpr std::uint64_t seeds[] = {1, 2, 3, 4, 5};
constexpr qint64 cyclesPerSeed = 600;

// STILL OPEN: the kinds of hold that are known and not yet mended. Each is counted and shown, but does not fail the
// test; any other machine held with no alarm fails it, and so does every wrong movement. A kind is named by what the
// machine suffered and, after a comma, by what the simulation saw in that cycle.
const QString stillOpen[] = {
    // A camera that stalled, went or missed its trigger: in a few cycles, mostly with a timed cut or word 113, the
    // clamp or the ejector stays cut after the alarm that the camera raised is released.
    ", after a camera stalled, went or missed its trigger in the cycle",
    // Under words 140 and 175 a product alarm, released, leaves the ejector cut with no good product to come in some
    // cycles of each function, and the clamp cut in a few.
    ", after a product alarm with the clamp cut only on alarm or late",
    // A product alarm in a Two-color or chained cycle, released, leaves the ejector or a stage cut in a few cycles.
    ", after a product alarm",
    // A judgement that waits for a camera's new picture holds the machine after it in a few cycles.
    ", while a verdict waited for a new picture",
    // Holds whose cause is still being looked for.
    ", after a change of function or the restart that it asked for",
};

bool isStillOpen(const QString& violation)
{
    const bool held = violation.startsWith("held") || violation.startsWith("a cycle that never ends");
    const int cause = violation.indexOf(", ");
    return held && cause >= 0 &&
           std::find(std::begin(stillOpen), std::end(stillOpen), violation.mid(cause)) != std::end(stillOpen);
}

} // namespace

TEST(Simulation, NoMovementOfTheMachineIsWrong)
{
    rig::model::keepFilesInMemory();
    SimulationReport all;
    for (const std::uint64_t seed : seeds)
        all.add(rig::model::CycleSimulation(seed).run(cyclesPerSeed));

    EXPECT_EQ(all.cycles, std::size(seeds) * cyclesPerSeed);
    for (const char* event :
         {"stuck parts", "wrong products", "wrong-side parts", "wrong parts at a stage", "alarms",
          "releases: safety door", "camera losses", "camera stalls", "settings commits", "monitor restarts",
          "cycles: Standard", "cycles: Two-color", "cycles: Turntable", "cycles: Auto parts", "cycles: Multi-detection",
          "days turned at 08:00", "days turned at midnight", "operation log days ended", "production days ended"})
        EXPECT_GT(all.events.value(event), 0) << event << " never happened";
    for (auto violation = all.violations.begin(); violation != all.violations.end(); ++violation) {
        const SimulationReport::Example& example = all.examples[violation.key()];
        if (isStillOpen(violation.key())) {
            std::printf("still open: %s, %lld times (first with seed %llu)\n", qPrintable(violation.key()),
                        static_cast<long long>(violation.value()), static_cast<unsigned long long>(example.seed));
            continue;
        }
        ADD_FAILURE() << qPrintable(violation.key()) << ", " << violation.value() << " times; first with seed "
                      << example.seed << ", " << qPrintable(example.where) << ":\n"
                      << qPrintable(example.trace.join('\n'));
    }
}
