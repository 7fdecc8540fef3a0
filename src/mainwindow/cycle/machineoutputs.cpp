#include "mainwindow/cycle/machineoutputs.h"

#include "cameras/discovery/losswatch.h"
#include "core/io/controlport.h"
#include "core/monitorstate.h"
#include "mainwindow/cycle/cyclerules.h"

#include <utility>

namespace {

void startPulse(CycleTimer& timer, Word length)
{
    if (const int tenths = gpWPara->value(length); tenths > 0)
        timer.start(Tenths(tenths));
}

bool doorOpen()
{
    return gpControlIO->IOState(ControlPort::Direction::In, Input::SafetyDoor);
}

} // namespace

MachineOutputs::MachineOutputs(const CycleState& state, CycleClock& clock)
    : m_state(state),
      m_cavityPulse(clock.makeTimer(CycleClock::Firing::Once, [this] { OutTimerOutNG(); })),
      m_clampPulse(clock.makeTimer(CycleClock::Firing::Once, [this] { OutTimerNotAllowClose(); })),
      m_ejectorPulse(clock.makeTimer(CycleClock::Firing::Once, [this] { OutTimerNotAllowThimble(); }))
{
}

void MachineOutputs::clearCavities()
{
    for (int cavity = 0; cavity < cavityOutputCount; ++cavity)
        set(Output::FirstCavity + cavity, false);
}

void MachineOutputs::resetAll()
{
    gpControlIO->IOResetAllOut();
    m_ejectionProhibited = m_ejectionTakenByLoss = m_ejectionHeldForVerdict = false;
    m_windowsLostBehindDoor.reset();
}

void MachineOutputs::holdEjectionForVerdict()
{
    setEjection(true);
    m_ejectionHeldForVerdict = true;
}

void MachineOutputs::handOver()
{
    // Whatever else was decided, a monitor that is blind in one eye does not let the mould close. Nor does one that
    // holds an alarm, where the clamp is left permitted until late in the cycle or until a chain comes to its last row:
    // the alarm has stopped what would have cut it.
    if (gisLost || m_state.inAlarm())
        prohibitClamping();
    // Nor does a blind one that is detecting let a product go as good: the mould may open while the cycle cannot see
    // its start.
    m_blind = m_blind || (gisLost && m_state.run == RunState::Running);
    if (gisLost && m_state.run == RunState::Running && guardsEjection() && !m_ejectionProhibited) {
        m_ejectionTakenByLoss = true;
        set(Output::Ejector, true);
    }
    gpControlIO->IOFlashOut();
}

void MachineOutputs::giveBackEjection()
{
    if (std::exchange(m_ejectionTakenByLoss, false))
        set(Output::Ejector, m_ejectionProhibited);
}

void MachineOutputs::startClampPulse()
{
    m_windowsLostBehindDoor.reset(Output::Clamp);
    startPulse(*m_clampPulse, Word::ClampPulse);
}

void MachineOutputs::startEjectorPulse()
{
    m_windowsLostBehindDoor.reset(Output::Ejector);
    startPulse(*m_ejectorPulse, Word::EjectorPulse);
}

void MachineOutputs::startCavityPulse(Cavities failed)
{
    for (int cavity = 0; cavity < cavityOutputCount; ++cavity) {
        if (failed[cavity])
            set(Output::FirstCavity + cavity, true);
    }
    if (!isOn(Word::NoEjectorControl))
        prohibitEjection();
    startPulse(*m_cavityPulse, Word::EjectorPulse);
}

void MachineOutputs::OutTimerOutNG()
{
    if (!isOn(Word::NoEjectorControl))
        permitEjection();
    clearCavities();
    handOver();
}

void MachineOutputs::OutTimerNotAllowClose()
{
    if (isOn(Word::PulseMode)) {
        permitClamping();
        permitEjection();
        setAlarm(false);
    } else if (m_state.run != RunState::Stopped) {
        prohibitClamping();
        m_windowsLostBehindDoor[Output::Clamp] = doorOpen();
    }
    handOver();
}

// Without ejector control no good product gives the ejector back, so its window does not end in a cut.
void MachineOutputs::OutTimerNotAllowThimble()
{
    if (isOn(Word::PulseMode)) {
        permitClamping();
        permitEjection();
    } else if (m_state.run != RunState::Stopped && !isOn(Word::NoEjectorControl)) {
        prohibitEjection();
        m_windowsLostBehindDoor[Output::Ejector] = doorOpen();
    }
    handOver();
}

void MachineOutputs::setEjection(bool prohibited)
{
    m_ejectionProhibited = prohibited;
    m_ejectionTakenByLoss = m_ejectionHeldForVerdict = false;
    set(Output::Ejector, prohibited);
}

void MachineOutputs::set(int output, bool on)
{
    gpControlIO->IOSetOut(output, on);
}

int MachineOutputs::outputOf(int stage)
{
    return (stage == gDNum - 1 ? OutputNo.back() : OutputNo[stage]) - 1;
}
