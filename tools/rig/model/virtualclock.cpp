#include "rig/model/virtualclock.h"

#include "cameras/devices/frameexchange.h"

#include <algorithm>

namespace rig::model {

using std::chrono::milliseconds;

class VirtualClock::Timer : public CycleTimer {
public:
    Timer(VirtualClock& clock, Firing firing, std::function<void()> action)
        : m_clock(clock), m_firing(firing), m_action(std::move(action))
    {
        m_clock.m_timers.push_back(this);
    }

    ~Timer() override
    {
        auto& timers = m_clock.m_timers;
        timers.erase(std::find(timers.begin(), timers.end(), this));
    }

    // As a QTimer, one of 0 ms fires after the current event, which is here a millisecond on.
    void start(milliseconds interval) override
    {
        m_interval = std::max(interval, milliseconds(1));
        m_due = m_clock.m_now + m_interval;
    }

    void stop() override { m_due.reset(); }

    const std::optional<milliseconds>& due() const { return m_due; }

    void fire()
    {
        m_due = m_firing == Firing::Repeatedly ? std::optional(m_clock.m_now + m_interval) : std::nullopt;
        m_action();
    }

private:
    VirtualClock& m_clock;
    Firing m_firing;
    std::function<void()> m_action;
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
    fireUntil(end - milliseconds(1));
    m_now = std::max(m_now, end);
}

void VirtualClock::fireUntil(milliseconds last)
{
    for (std::optional<milliseconds> due = nextDue(); due && *due <= last; due = nextDue()) {
        m_now = std::max(m_now, *due);
        const auto first = std::find_if(m_timers.begin(), m_timers.end(),
                                        [&](const Timer* timer) { return timer->due() && *timer->due() == *due; });
        (*first)->fire();
        afterFiring();
    }
}

std::optional<milliseconds> VirtualClock::nextDue() const
{
    std::optional<milliseconds> next;
    for (const Timer* timer : m_timers) {
        if (timer->due() && (!next || *timer->due() < *next))
            next = timer->due();
    }
    return next;
}

} // namespace rig::model
