// The delays between a trigger and its inspection, one per slot, counted down in tenths of a second.
#pragma once

#include "core/monitorstate.h"
#include "mainwindow/cycle/cycleclock.h"

class Countdowns {
public:
    using Tick = std::function<void(int slot)>;

    // What is left of each is kept in the state, for the views to show.
    Countdowns(CycleState& state, CycleClock& clock, const Tick& tick);

    void start(int slot, int tenths);
    void stop(int slot);
    // Takes one tenth off. True when the delay is over, or none was running.
    bool advance(int slot);
    void stopAll();
    // Those that run end with their next tick.
    void runOut();

    bool isRunning(int slot) const { return m_left[slot].has_value(); }
    bool anyRunning() const;
    int tenthsLeft(int slot) const { return m_left[slot].value_or(0); }

private:
    PerDetection<std::optional<int>>& m_left;
    PerDetection<std::unique_ptr<CycleTimer>> m_timers;
};
