// A clock for the detection cycle that stands still until the test moves it.
#pragma once

#include "mainwindow/cycle/cycleclock.h"

#include <algorithm>
#include <atomic>
#include <optional>
#include <vector>

class ManualClock : public CycleClock {
public:
    using milliseconds = std::chrono::milliseconds;

    milliseconds now() const override { return m_now.load(); }

    std::unique_ptr<CycleTimer> makeTimer(Firing firing, std::function<void()> action) override
    {
        auto timer = std::make_unique<Timer>(*this, firing, std::move(action));
        m_timers.push_back(timer.get());
        return timer;
    }

    void advance(milliseconds time)
    {
        for (const milliseconds end = m_now.load() + time; m_now.load() < end;) {
            m_now.store(m_now.load() + milliseconds(1));
            // An action may end timers, the cycle's own among them when the panel starts again.
            const std::vector<Timer*> timers = m_timers;
            for (Timer* timer : timers) {
                if (std::find(m_timers.begin(), m_timers.end(), timer) != m_timers.end())
                    timer->fireIfDue();
            }
        }
    }

private:
    class Timer : public CycleTimer {
    public:
        Timer(ManualClock& clock, Firing firing, std::function<void()> action)
            : m_clock(clock), m_now(clock.m_now), m_firing(firing), m_action(std::move(action))
        {
        }

        ~Timer() override
        {
            auto& timers = m_clock.m_timers;
            timers.erase(std::remove(timers.begin(), timers.end(), this), timers.end());
        }

        void start(milliseconds interval) override
        {
            m_interval = interval;
            m_due = m_now.load() + interval;
        }

        void stop() override { m_due.reset(); }

        void fireIfDue()
        {
            const milliseconds now = m_now.load();
            if (!m_due || *m_due > now)
                return;
            m_due = m_firing == Firing::Repeatedly ? std::optional(now + m_interval) : std::nullopt;
            m_action();
        }

    private:
        ManualClock& m_clock;
        const std::atomic<milliseconds>& m_now;
        Firing m_firing;
        std::function<void()> m_action;
        milliseconds m_interval{0};
        std::optional<milliseconds> m_due;
    };

    // Camera threads read it to stamp their frames.
    std::atomic<milliseconds> m_now{milliseconds(0)};
    std::vector<Timer*> m_timers;
};
