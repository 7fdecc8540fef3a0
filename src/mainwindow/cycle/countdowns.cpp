/*
 * Runs one repeating timer per slot, whose ticks go to the callback; a count falls only when
 * advance() is called. An empty count means that the slot is idle.
 */
#include "mainwindow/cycle/countdowns.h"

#include <algorithm>

Countdowns::Countdowns(CycleState& state, CycleClock& clock, const Tick& tick) : m_left(state.countdown)
{
    for (int slot = 0; slot < maxDetections; ++slot)
        m_timers[slot] = clock.makeTimer(CycleClock::Firing::Repeatedly, [tick, slot] { tick(slot); });
}

void Countdowns::start(int slot, int tenths)
{
    m_left[slot] = tenths;
    m_timers[slot]->start(Tenths(1));
}

bool Countdowns::advance(int slot)
{
    // A start with 3 goes to 2, then 1, and the third call ends it; 0 and 1 both end at the first.
    if (tenthsLeft(slot) > 1) {
        --*m_left[slot];
        return false;
    }
    stop(slot);
    return true;
}

void Countdowns::stopAll()
{
    for (int slot = 0; slot < maxDetections; ++slot)
        stop(slot);
}

void Countdowns::runOut()
{
    // Zero still counts as running, so the timer goes on and the next advance() reports the end.
    for (std::optional<int>& left : m_left) {
        if (left)
            left = 0;
    }
}

bool Countdowns::anyRunning() const
{
    return std::any_of(m_left.begin(), m_left.end(), [](const std::optional<int>& left) { return left.has_value(); });
}

void Countdowns::stop(int slot)
{
    m_timers[slot]->stop();
    m_left[slot].reset();
}
