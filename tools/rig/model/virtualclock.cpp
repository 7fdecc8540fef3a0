/*
 * Keeps simulated time and fires timers from a set ordered by due time, then by order of making.
 * Running the clock jumps from one due timer to the next, and an action may start or stop timers
 * as it goes. The cameras' frame stamps read the same time while the clock exists.
 */
#include "rig/model/virtualclock.h"

#include "cameras/devices/frameexchange.h"

#include <algorithm>

namespace rig::model {

using std::chrono::milliseconds;

// Has at most one entry in the clock's set, present just while it runs. It refers to the clock,
// which must outlive it.
class VirtualClock::Timer : public CycleTimer {
public:
    Timer(VirtualClock& clock, Firing firing, std::function<void()> action)
        : m_clock(clock), m_firing(firing), m_action(std::move(action)), m_made(clock.m_timersMade++)
    {
    }

    ~Timer() override { stop(); }

    // As a QTimer, one of 0 ms fires after the current event, which is here a millisecond on.
    void start(milliseconds interval) override
    {
        // The minimum also lets time advance: a repeating timer of 0 ms would stay due at the same
        // moment and fireUntil() would never end.
        m_interval = std::max(interval, milliseconds(1));
        setDue(m_clock.m_now + m_interval);
    }

    void stop() override { setDue(std::nullopt); }

    void fire()
    {
        // Rescheduled before the action runs, so that a stop() or start() within the action has
        // the last word.
        setDue(m_firing == Firing::Repeatedly ? std::optional(m_clock.m_now + m_interval) : std::nullopt);
        m_action();
    }

private:
    void setDue(std::optional<milliseconds> due)
    {
        // The old entry is found by its due time, so it must go before m_due changes.
        if (m_due)
            m_clock.m_due.erase({*m_due, m_made, this});
        m_due = due;
        if (m_due)
            m_clock.m_due.insert({*m_due, m_made, this});
    }

    VirtualClock& m_clock;
    Firing m_firing;
    std::function<void()> m_action;
    std::uint64_t m_made;
    milliseconds m_interval{1};
    std::optional<milliseconds> m_due;
};

VirtualClock::VirtualClock()
{
    // The cameras stamp their frames with the same time.
    FrameExchange::useClock([this] { return FrameExchange::Clock::time_point(m_now); });
}

VirtualClock::~VirtualClock()
{
    FrameExchange::useClock(nullptr);
}

std::unique_ptr<CycleTimer> VirtualClock::makeTimer(Firing firing, std::function<void()> action)
{
    return std::make_unique<Timer>(*this, firing, std::move(action));
}

void VirtualClock::runUntil(milliseconds end)
{
    fireUntil(end);
    m_now = std::max(m_now, end);
}

void VirtualClock::runBefore(milliseconds end)
{
    // Time counts in whole milliseconds: runBefore(500) fires up to 499 and leaves a timer due at
    // 500 for the next run.
    fireUntil(end - milliseconds(1));
    m_now = std::max(m_now, end);
}

void VirtualClock::fireUntil(milliseconds last)
{
    // The earliest entry is looked up afresh each time, so timers started by an action still fire
    // if due in time: one repeating every 10 ms from 0 fires at 10, 20 and 30 when last is 35.
    while (!m_due.empty() && m_due.begin()->due <= last) {
        // A copy, since firing erases this entry from the set.
        const Due first = *m_due.begin();
        m_now = std::max(m_now, first.due);
        first.timer->fire();
        afterFiring();
    }
}

std::optional<milliseconds> VirtualClock::nextDue() const
{
    return m_due.empty() ? std::nullopt : std::optional(m_due.begin()->due);
}

} // namespace rig::model
