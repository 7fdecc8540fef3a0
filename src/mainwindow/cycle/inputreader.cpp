/*
 * Turns raw input edges into firings: takeEdge() fires at once or starts a debounce timer, and
 * CheckInput() leaves its outcome in m_confirmed for hasFired() or forget() to collect.
 */
#include "mainwindow/cycle/inputreader.h"

#include "core/io/controlport.h"
#include "core/wizardpara.h"

#include <utility>

InputReader::InputReader(CycleClock& clock) : m_clock(clock)
{
    for (int input = 0; input < Input::Count; ++input)
        m_debounceTimers[input] = clock.makeTimer(CycleClock::Firing::Once, [this, input] { CheckInput(input); });
}

bool InputReader::hasFired(int input)
{
    bool fired = m_confirmed[input];
    m_confirmed.reset(input);
    // takeEdge() stands first so that a confirmed firing does not short-circuit it and leave a new
    // edge unread.
    return takeEdge(input) || fired;
}

void InputReader::watch()
{
    for (int input = 0; input < Input::Count; ++input) {
        if (takeEdge(input))
            m_confirmed.set(input);
    }
}

bool InputReader::takeEdge(int input)
{
    if (!gpControlIO->IOInTrigger(input))
        return false;
    m_edgeSeenAt[input] = m_clock.now();
    // A further edge restarts the wait: with a debounce of 3 tenths, edges at 0 and 200 ms lead to
    // one check, at 500 ms.
    m_debounceTimers[input]->stop();
    const int debounce = gpWPara->value(Word::Debounce);
    m_debouncing[input] = debounce > 0;
    if (debounce > 0)
        m_debounceTimers[input]->start(Tenths(debounce));
    return debounce <= 0;
}

std::bitset<Input::Count> InputReader::forget()
{
    for (const std::unique_ptr<CycleTimer>& timer : m_debounceTimers)
        timer->stop();
    m_debouncing.reset();
    return std::exchange(m_confirmed, {});
}

void InputReader::CheckInput(int input)
{
    m_debouncing.reset(input);
    m_confirmed[input] = gpControlIO->IOState(ControlPort::Direction::In, input);
}
