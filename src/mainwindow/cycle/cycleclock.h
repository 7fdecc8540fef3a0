// The time by which the detection cycle runs. A test brings a clock of its own and moves it by hand.
#pragma once

#include <chrono>
#include <functional>
#include <memory>

// The unit of the delays and pulses.
using Tenths = std::chrono::duration<int, std::deci>;

class CycleTimer {
public:
    virtual ~CycleTimer() = default;

    // Restarts a timer that is running.
    virtual void start(std::chrono::milliseconds interval) = 0;
    virtual void stop() = 0;
};

class CycleClock {
public:
    enum class Firing { Once, Repeatedly };

    virtual ~CycleClock() = default;

    // Since some fixed moment; never set.
    virtual std::chrono::milliseconds now() const = 0;
    virtual std::unique_ptr<CycleTimer> makeTimer(Firing firing, std::function<void()> action) = 0;
};

// Precise timers on the event loop.
class RealTimeClock : public CycleClock {
public:
    std::chrono::milliseconds now() const override;
    std::unique_ptr<CycleTimer> makeTimer(Firing firing, std::function<void()> action) override;
};
