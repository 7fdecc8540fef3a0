/*
 * Implements the cycle's clock and timers with the steady clock and QTimer, so actions run from
 * the event loop of the timer's thread.
 */
#include "mainwindow/cycle/cycleclock.h"

#include <QTimer>

#include <algorithm>
#include <limits>

using std::chrono::milliseconds;

namespace {

class EventLoopTimer : public CycleTimer {
public:
    EventLoopTimer(CycleClock::Firing firing, std::function<void()> action)
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setSingleShot(firing == CycleClock::Firing::Once);
        // Connected once here, so that repeated calls of start() restart the timer without adding
        // a second call of the action.
        m_timer.callOnTimeout(std::move(action));
    }

    void start(milliseconds interval) override
    {
        // The input time-out can be set to more than a QTimer can count.
        m_timer.start(std::min(interval, milliseconds(std::numeric_limits<int>::max())));
    }

    void stop() override { m_timer.stop(); }

private:
    QTimer m_timer;
};

} // namespace

milliseconds RealTimeClock::now() const
{
    // The steady clock ignores changes of the system time; its values serve to measure spans, not
    // to tell the date.
    return std::chrono::duration_cast<milliseconds>(std::chrono::steady_clock::now().time_since_epoch());
}

std::unique_ptr<CycleTimer> RealTimeClock::makeTimer(Firing firing, std::function<void()> action)
{
    return std::make_unique<EventLoopTimer>(firing, std::move(action));
}
