/*
 * Plays the machine's side of the exchange with the monitor: it changes what the mould shows, sets
 * inputs on the IO board and polls the outputs. runCycle() goes through open(), eject() and
 * close(), and sits out an alarm after either of the first two. An output that is on withholds its
 * permission. Before a signal announces new pictures, awaitCameras() waits until they have been
 * fetched. The waiting is done in await(), which also gives up when carriesOn says no; the false
 * or None then travels back up and ends the cycle.
 */
#include "rig/cell/mouldingmachine.h"

#include "core/io/terminals.h"
#include "rig/cell/watchedmould.h"
#include "rig/ioboard.h"

#include <thread>

using namespace std::chrono_literals;

namespace rig {
namespace {

using Clock = IoBoard::Clock;

// Between the fetching of a picture and its arrival as a frame.
constexpr auto frameTransfer = 30ms;
// How long the mould-open signal stands before it counts as missed.
constexpr auto triggerRepeat = 5s;

MouldingMachine::Duration since(Clock::time_point start)
{
    return std::chrono::duration_cast<MouldingMachine::Duration>(Clock::now() - start);
}

} // namespace

MouldingMachine::MouldingMachine(IoBoard& board, WatchedMould& mould) : m_board(board), m_mould(mould)
{
    reset();
}

MouldingMachine::Cycle MouldingMachine::runCycle(std::optional<int> stuckCavity)
{
    using Outcome = Cycle::Outcome;
    // Starts as NoAnswer, which the early returns below hand back unchanged.
    Cycle cycle;

    const Answer product = open();
    // Copied before the alarm is sat out, because clearMould() waits for another answer and
    // overwrites m_lastWait.
    cycle.productWait = m_lastWait;
    if ((product == Answer::Alarm ? sitOutAlarm(Output::Ejector) : product) != Answer::Permitted)
        return cycle;

    const Answer mould = eject(stuckCavity ? std::vector{*stuckCavity} : std::vector<int>());
    cycle.mouldWait = m_lastWait;
    if ((mould == Answer::Alarm ? sitOutAlarm(Output::Clamp) : mould) != Answer::Permitted)
        return cycle;

    // Read after the alarm, since clearMould() empties an ejected mould. With cavity 2 stuck and
    // the operator come, this is false and, without a product alarm, the outcome is
    // CaughtStuckPart. If the clamp was released before he came, the part is still inside and the
    // outcome is ClosedOnStuckPart.
    const bool crushes = m_holdsPart;
    if (!close())
        return cycle;
    if (crushes)
        cycle.outcome = Outcome::ClosedOnStuckPart;
    else if (product == Answer::Alarm || (mould == Answer::Alarm && !stuckCavity))
        cycle.outcome = Outcome::FalseAlarm;
    else
        cycle.outcome = stuckCavity ? Outcome::CaughtStuckPart : Outcome::Good;
    return cycle;
}

MouldingMachine::Answer MouldingMachine::open()
{
    pause(pace.closed);
    m_mould.showFull();
    m_ejected = false;
    m_holdsPart = true;
    // The pictures have to arrive before the signal, or the monitor could judge the closed mould.
    return awaitCameras() && signalOpenMould() ? awaitAnswer(Output::Ejector) : Answer::None;
}

MouldingMachine::Answer MouldingMachine::eject(const std::vector<int>& stuckCavities)
{
    pause(pace.stroke);
    observer(Moment::ProductPassed);
    if (!await([this] { return mayEject(); }))
        return Answer::None;

    m_mould.showHolding(stuckCavities);
    m_ejected = true;
    m_holdsPart = !stuckCavities.empty();
    if (!awaitCameras())
        return Answer::None;
    m_board.setInput(Input::EjectorBack, true);
    return awaitAnswer(Output::Clamp);
}

MouldingMachine::Answer MouldingMachine::clearMould()
{
    // The door's contact is closed while the door is. The monitor silences the alarm when it sees it open.
    m_board.setInput(Input::SafetyDoor, false);
    // Before the ejection the parts belong in the mould, so the picture stays as it is.
    if (m_ejected) {
        m_mould.showHolding({});
        m_holdsPart = false;
    }
    const bool noticed = await([this] { return !alarmSounds(); }) && awaitCameras();
    pause(pace.stroke);
    m_board.setInput(Input::SafetyDoor, true);
    return noticed ? awaitAnswer(m_ejected ? Output::Clamp : Output::Ejector) : Answer::None;
}

bool MouldingMachine::close()
{
    pause(pace.stroke);
    observer(Moment::MouldPassed);
    if (!await([this] { return mayClamp(); }))
        return false;
    reset();
    return true;
}

void MouldingMachine::reset()
{
    m_board.setInput(Input::MouldOpen, false);
    m_board.setInput(Input::EjectorBack, false);
    m_board.setInput(Input::SafetyDoor, true);
    m_mould.showClosed();
}

bool MouldingMachine::mayClamp() const
{
    return !m_board.output(Output::Clamp);
}

bool MouldingMachine::mayEject() const
{
    return !m_board.output(Output::Ejector);
}

bool MouldingMachine::alarmSounds() const
{
    return m_board.output(Output::Alarm);
}

bool MouldingMachine::await(const std::function<bool()>& condition, Duration limit) const
{
    const Clock::time_point start = Clock::now();
    while (!condition()) {
        // The condition is tested before the clock, so a limit of 0 still gives it one chance.
        if (since(start) >= limit || !carriesOn())
            return false;
        std::this_thread::sleep_for(2ms);
    }
    return true;
}

void MouldingMachine::pause(Duration length) const
{
    await([] { return false; }, length);
}

bool MouldingMachine::awaitCameras() const
{
    const bool seen = await([this] { return m_mould.wasSeen(); });
    pause(frameTransfer);
    return seen;
}

// The monitor shows that it has noticed by taking the clamp's permission away or, if that is gone already, the
// ejector's.
bool MouldingMachine::signalOpenMould()
{
    const Clock::time_point start = Clock::now();
    const int output = mayClamp() ? Output::Clamp : Output::Ejector;
    const auto noticed = [&] { return m_board.firstSwitched(1 << output, true, start).has_value(); };
    // A round lasts up to 5 s with the signal on and 1 s with it off, so a patience of 30 s allows
    // five rounds. An answer that comes during the off time is accepted, but the trigger has
    // already been counted as missed.
    while (since(start) < pace.patience) {
        m_board.setInput(Input::MouldOpen, true);
        if (await(noticed, triggerRepeat))
            return true;
        if (!carriesOn())
            break;
        ++m_missedTriggers;
        m_board.setInput(Input::MouldOpen, false);
        if (await(noticed, 1s))
            return true;
    }
    return false;
}

MouldingMachine::Answer MouldingMachine::awaitAnswer(int output)
{
    const Clock::time_point start = Clock::now();
    Answer answer = Answer::None;
    const bool answered = await([&] {
        // Permission is looked at first, so it wins over an alarm that still sounds.
        if (!m_board.output(output))
            answer = Answer::Permitted;
        else if (alarmSounds())
            answer = Answer::Alarm;
        return answer != Answer::None;
    });
    m_lastWait = since(start);
    return answered ? answer : Answer::None;
}

// The machine goes on as soon as it may, also if that is before the operator has come.
MouldingMachine::Answer MouldingMachine::sitOutAlarm(int output)
{
    // With operatorAway at 0 the output is looked at just once before the operator comes.
    const auto released = [&] { return !m_board.output(output); };
    if (await(released, pace.operatorAway))
        return Answer::Permitted;
    observer(Moment::Alarm);
    return clearMould() != Answer::None && await(released) ? Answer::Permitted : Answer::None;
}

} // namespace rig
