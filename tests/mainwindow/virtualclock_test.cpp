// The simulation's time: timers fire in the order of their times, and those due together in the order they were made,
// whatever the order in which they were started, so that a seed replays the same.

#include "rig/model/virtualclock.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace std::chrono_literals;
using rig::model::VirtualClock;

TEST(VirtualClock, FiresByTimeThenByTheOrderTheTimersWereMade)
{
    VirtualClock clock;
    std::string fired;
    const auto timer = [&](char name, CycleClock::Firing firing = CycleClock::Firing::Once) {
        return clock.makeTimer(firing,
                               [&fired, &clock, name] { fired += name + std::to_string(clock.now().count()) + ' '; });
    };
    auto first = timer('a');
    auto second = timer('b');
    auto repeating = timer('r', CycleClock::Firing::Repeatedly);
    auto stopped = timer('s');
    auto gone = timer('g');

    second->start(10ms);
    first->start(10ms);
    repeating->start(4ms);
    stopped->start(5ms);
    stopped->stop();
    gone->start(6ms);
    gone.reset();
    clock.runUntil(12ms);
    EXPECT_EQ(fired, "r4 r8 a10 b10 r12 ");

    // Started again, a timer counts from now; one of 0 ms fires a millisecond on.
    fired.clear();
    repeating->stop();
    first->start(0ms);
    second->start(3ms);
    second->start(1ms);
    clock.runBefore(14ms);
    EXPECT_EQ(fired, "a13 b13 ");
    EXPECT_EQ(clock.now(), 14ms);
    EXPECT_FALSE(clock.nextDue());
}

TEST(VirtualClock, WatchesEveryFiringAndWhatItStarts)
{
    VirtualClock clock;
    int firings = 0;
    clock.afterFiring = [&] { ++firings; };
    std::unique_ptr<CycleTimer> later = clock.makeTimer(CycleClock::Firing::Once, [] {});
    std::unique_ptr<CycleTimer> first = clock.makeTimer(CycleClock::Firing::Once, [&] { later->start(2ms); });
    first->start(5ms);

    EXPECT_EQ(clock.nextDue(), 5ms);
    clock.runUntil(6ms);
    EXPECT_EQ(clock.nextDue(), 7ms);
    clock.runUntil(7ms);
    EXPECT_EQ(firings, 2);
    EXPECT_FALSE(clock.nextDue());
}

} // namespace
