/*
 * Translates between what inputs and outputs mean and the levels on the terminals, which depend on
 * contact type, polarity and redirection settings. IOSetOut changes only the shadow word;
 * IOFlashOut then passes the whole word on under pMutexIO. Inputs travel the other way, from
 * gDataIn into m_inputs, and are compared with m_lastLevels to find edges.
 */
#include "core/io/controlport.h"

#include "core/io/iothread.h"
#include "core/wizardpara.h"

#include <array>

ControlPort* gpControlIO = nullptr;
bool gisSafeDoorOpen = false;

ControlPort::ControlPort() : m_thread(std::make_unique<IOThread>()), m_open(m_thread->ComInit())
{
    // Off isn't always a zero bit, so the outputs are worked out and passed on before the thread
    // starts.
    IOResetAllOut();
    IOFlashOut();
    m_thread->start();
}

ControlPort::~ControlPort() = default;

namespace {

bool meaningOf(const std::bitset<16>& shadow, const WizardPara& para, int output)
{
    // The setting counts outputs from 1: a 3 sends output 2 to the reserve terminal.
    const bool redirected = para.value(Word::ReserveOutputUse) == output + 1;
    // Reads back what IOSetOut stores, so the two must change together. A set bit with the contact
    // type on means off.
    return shadow[redirected ? Output::Reserve : output] != para.isOn(Word::ContactType + output);
}

} // namespace

void ControlPort::IOSetOut(int output, bool on)
{
    const bool redirected = gpWPara->value(Word::ReserveOutputUse) == output + 1;
    m_shadow[redirected ? Output::Reserve : output] = on != gpWPara->isOn(Word::ContactType + output);
}

void ControlPort::rewire(const WizardPara& before)
{
    // All meanings are read under the old settings before any bit is rewritten.
    std::array<bool, Output::Count> meanings{};
    for (int output = 0; output < Output::Count; ++output)
        meanings[output] = meaningOf(m_shadow, before, output);
    // The reserve first, so that an output redirected to its terminal wins; a terminal that nothing drives is off.
    m_shadow.reset();
    IOSetOut(Output::Reserve, meanings[Output::Reserve]);
    for (int output = 0; output < Output::Count; ++output) {
        if (output != Output::Reserve)
            IOSetOut(output, meanings[output]);
    }
    IOFlashOut();
}

void ControlPort::IOResetAllOut()
{
    for (int output = 0; output < Output::Count; ++output)
        IOSetOut(output, false);
}

void ControlPort::IOFlashOut()
{
    const std::lock_guard lock(pMutexIO);
    gDataOut = static_cast<int>(m_shadow.to_ulong());
}

bool ControlPort::IOInTrigger(int input)
{
    // Reports a change from inactive to active since this same input was last asked for.
    takeInputs();
    const bool rose = isActive(m_inputs, input) && !isActive(m_lastLevels, input);
    if (!gpWPara->isTwoSided())
        watchSafetyDoor();
    // Only this input's level is remembered, so an edge on another one waits until it is asked
    // for. The door watch must run before this, as it compares with the previous level.
    m_lastLevels[input] = m_inputs[input];
    return rose;
}

bool ControlPort::IOState(Direction direction, int index) const
{
    // An output is given as its raw bit, an input with its polarity applied; isSet tells an
    // output's meaning.
    return direction == Direction::Out ? m_shadow[index] : isActive(m_inputs, index);
}

bool ControlPort::isSet(int output) const
{
    return meaningOf(m_shadow, *gpWPara, output);
}

void ControlPort::takeInputs()
{
    {
        const std::lock_guard lock(pMutexIO);
        m_inputs = static_cast<unsigned>(gDataIn);
    }
    // 0 leaves the spare input unused. Its raw level is copied, so the polarity of the replaced
    // input applies to it.
    if (const int terminal = gpWPara->value(Word::SpareInputUse)) {
        const int replaced = terminal == 1 ? Input::MouldOpen : terminal == 2 ? Input::SafetyDoor : Input::EjectorBack;
        m_inputs[replaced] = m_inputs[Input::Spare];
    }
}

bool ControlPort::isActive(const Bits& levels, int input) const
{
    // Inputs from Input::Count on have no polarity setting and are taken as they are.
    return levels[input] != (input < Input::Count && gpWPara->isOn(Word::InputPolarity + input));
}

// Whoever opens the door has noticed the alarm, so it falls silent.
void ControlPort::watchSafetyDoor()
{
    // Goes on only when the door input has changed from active to inactive.
    if (!isActive(m_lastLevels, Input::SafetyDoor) || isActive(m_inputs, Input::SafetyDoor))
        return;
    if (IOState(Direction::Out, Output::Alarm))
        IOSetOut(Output::Alarm, false);
    IOFlashOut();
    gisSafeDoorOpen = true;
}
