// Time for the detection cycle that passes only when asked to, and then at once from one due timer to the next, so
// that a simulated hour takes as long as the work that the cycle does in it.
#pragma once

#include "mainwindow/cycle/cycleclock.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <tuple>

namespace rig::model {

class VirtualClock : public CycleClock {
public:
    using milliseconds = std::chrono::milliseconds;

    VirtualClock();
    ~VirtualClock() override;

    milliseconds now() const override { return m_now; }
    std::unique_ptr<CycleTimer> makeTimer(Firing firing, std::function<void()> action) override;

    // Fires, in the order of their times, the timers that are due until then, and stops there. Timers due at the
    // same time fire in the order in which they were made.
    void runUntil(milliseconds end);
    // Fires the timers that are due before then, and makes it now.
    void runBefore(milliseconds end);
    // The time of the next timer, if one runs.
    std::optional<milliseconds> nextDue() const;

    // Called after every timer's action, for those who watch what it did.
    std::function<void()> afterFiring = [] {};

private:
    class Timer;

    void fireUntil(milliseconds last);

    // A running timer, in the order of firing: by time, then by the order in which the timers were made.
    struct Due {
        milliseconds due;
        std::uint64_t made;
        Timer* timer;

        bool operator<(const Due& other) const { return std::tie(due, made) < std::tie(other.due, other.made); }
    };

    milliseconds m_now{0};
    std::uint64_t m_timersMade = 0;
    std::set<Due> m_due;
};

} // namespace rig::model
