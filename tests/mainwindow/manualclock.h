// A clock for the detection cycle that stands still until the test moves it.
#pragma once

#include "mainwindow/cycle/cycleclock.h"

#include <optional>
#include <vector>

class ManualClock : public CycleClock {
public:
    using milliseconds = std::chrono::milliseconds;

    milliseconds now() const override { return m_now; }

    std::unique_ptr<CycleTimer> makeTimer(Firing firing, std::function<void()> action) override
    {
        auto timer = std::make_unique<Timer>(m_now, firing, std::move(action));
        m_timers.push_back(timer.get());
        return timer;
    }

    void advance(milliseconds time)
    {
        for (const milliseconds end = m_now + time; m_now < end;) {
            ++m_now;
            for (Timer* timer : m_timers)
                timer->fireIfDue();
        }
    }

private:
    class Timer : public CycleTimer {
    public:
        Timer(const milliseconds& now, Firing firing, std::function<void()> action)
            : m_now(now), m_firing(firing), m_action(std::move(action))
        {
        }

        void start(milliseconds interval) override
        {
            m_interval = interval;
            m_due = m_now + interval;
        }

        void stop() override { m_due.reset(); }

        void fireIfDue()
        {
            if (!m_due || *m_due > m_now)
                return;
            m_due = m_firing == Firing::Repeatedly ? std::optional(m_now + m_interval) : std::nullopt;
            m_action();
        }

    private:
        const milliseconds& m_now;
        Firing m_firing;
        std::function<void()> m_action;
        milliseconds m_interval{0};
        std::optional<milliseconds> m_due;
    };

    milliseconds m_now{0};
    std::vector<Timer*> m_timers;
};
