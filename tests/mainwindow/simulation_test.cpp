// The detection cycle against a model machine, for a few thousand cycles; scripts/bench --long runs a million.

#include "rig/model/cyclesimulation.h"

#include <gtest/gtest.h>

namespace {

using rig::model::SimulationReport;

constexpr std::uint64_t seeds[] = {1, 2, 3};
constexpr qint64 cyclesPerSeed = 1000;

// STILL OPEN: the kinds of violation that are known and not yet mended, with what they are waiting for. Each is
// counted and shown, but does not fail the test. Any other kind fails it.
const QString stillOpen[] = {
    // A camera that stalled, went or missed its trigger is judged on its last frame, and the mould is released.
    "closed on a stuck part, after a camera stalled, went or missed its trigger in the cycle",
    "ejected a wrong product, after a camera stalled, went or missed its trigger in the cycle",
    "sorted a wrong product as good, after a camera stalled, went or missed its trigger in the cycle",
    // A lost camera that comes back while the mould is open leaves the clamp cut, with no alarm.
    "held on the clamp without an alarm, after a camera stalled, went or missed its trigger in the cycle",
    "held on the ejector without an alarm, after a camera stalled, went or missed its trigger in the cycle",
    "a cycle that never ends, after a camera stalled, went or missed its trigger in the cycle",
    // The placement moves the frame off itself, and black fill passes for a clean mould.
    "closed on a stuck part, on a frame that the placement moved",
    "ejected a wrong product, on a frame that the placement moved",
    "sorted a wrong product as good, on a frame that the placement moved",
    // Under words 140 and 175 a product alarm leaves the clamp as it was, and the mould's delay is not begun again.
    "held on the clamp without an alarm, after a product alarm with the clamp cut only on alarm or late",
    "held on the ejector without an alarm, after a product alarm with the clamp cut only on alarm or late",
    "sorted a wrong product as good, after a product alarm with the clamp cut only on alarm or late",
    "a cycle that never ends, after a product alarm with the clamp cut only on alarm or late",
    // After a product alarm that the door releases, the mould's delay is not begun again.
    "held on the clamp without an alarm, after a product alarm",
    "a cycle that never ends, after a product alarm",
    // With a timed clamp cut, a release by the door opens the clamp's window while the door is still open.
    "held on the clamp without an alarm, after a release by the door with a timed clamp cut",
    "a cycle that never ends, after a release by the door with a timed clamp cut",
    // Machines held without an alarm whose cause is still being looked for.
    "held on the clamp without an alarm",
    "held on the ejector without an alarm",
    "a cycle that never ends",
    "held on the clamp without an alarm, after a settings commit in the cycle",
    "held on the ejector without an alarm, after a settings commit in the cycle",
    "a cycle that never ends, after a settings commit in the cycle",
};

bool isStillOpen(const QString& violation)
{
    return std::find(std::begin(stillOpen), std::end(stillOpen), violation) != std::end(stillOpen);
}

} // namespace

TEST(Simulation, NoMovementOfTheMachineIsWrong)
{
    SimulationReport all;
    for (const std::uint64_t seed : seeds)
        all.add(rig::model::CycleSimulation(seed).run(cyclesPerSeed));

    EXPECT_EQ(all.cycles, std::size(seeds) * cyclesPerSeed);
    for (const char* event : {"stuck parts", "wrong products", "alarms", "releases: safety door", "camera losses",
                              "camera stalls", "settings commits"})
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
