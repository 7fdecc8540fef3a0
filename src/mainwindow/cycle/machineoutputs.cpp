#include "mainwindow/cycle/machineoutputs.h"

#include "cameras/discovery/losswatch.h"
#include "core/io/controlport.h"
#include "core/monitorstate.h"
#include "mainwindow/cycle/cyclerules.h"
#include "mainwindow/cycle/detectionchain.h"

#include <utility>

namespace {

// As long as the shortest pulse that can be set, which the machine has to be able to see.
constexpr std::chrono::milliseconds pulsePause = Tenths(1);

bool doorOpen()
{
    return gpControlIO->IOState(ControlPort::Direction::In, Input::SafetyDoor);
}

} // namespace

MachineOutputs::MachineOutputs(const CycleState& state, CycleClock& clock)
    : m_state(state),
      m_clock(clock),
      m_pulseEnds{clock.makeTimer(CycleClock::Firing::Once, [this] { OutTimerOutNG(); }),
                  clock.makeTimer(CycleClock::Firing::Once, [this] { OutTimerNotAllowClose(); }),
                  clock.makeTimer(CycleClock::Firing::Once, [this] { OutTimerNotAllowThimble(); })},
      m_pulsePause(clock.makeTimer(CycleClock::Firing::Once, [this] {
          if (beginWaitingPulse())
              handOver();
      }))
{
    m_machine = machineOf(gpWPara->function());
}

void MachineOutputs::clearCavities()
{
    for (int cavity = 0; cavity < cavityOutputCount; ++cavity)
        set(Output::FirstCavity + cavity, false);
}

void MachineOutputs::holdForUnseenCycle()
{
    if (guardsEjection())
        prohibitEjection();
    // Also where a late cut leaves the clamp permitted at a cycle start, for the machine to close after the mould's
    // verdict: this machine has waited through the alarm, and would close as soon as it may, long before it.
    if (gpWPara->isMultiDetection())
        DetectionChain::holdEveryStage(*this);
    else if (!isOn(Word::PulseMode))
        prohibitClamping();
}

void MachineOutputs::resetAll()
{
    // In pulse mode the reset ends the pulse that is on, and a start judges the open mould afresh.
    if (isOn(Word::PulseMode)) {
        endPulseAtOnce();
        dropWaitingPulses();
    }
    gpControlIO->IOResetAllOut();
    m_ejectionProhibited = m_ejectionTakenByLoss = m_ejectionHeldForVerdict = false;
    m_stagesTakenByLoss.reset();
    m_lostWindows.reset();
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
    // Nor, until the restart that the screen asks for, does one whose function has been changed to one of another
    // machine: the machine may still run as the function that the monitor started with, and what the new one judges is
    // not what it holds.
    m_awaitsRestart = m_awaitsRestart || machineOf(gpWPara->function()) != m_machine;
    const bool heldForRestart = m_awaitsRestart && m_state.run == RunState::Running;
    if (gisLost || m_state.inAlarm() || heldForRestart)
        prohibitClamping();
    if (heldForRestart)
        set(Output::Ejector, true);
    // Nor does a blind one that is detecting let a product go as good: the mould may open while the cycle cannot see
    // its start.
    m_blind = m_blind || (gisLost && m_state.run == RunState::Running);
    if (gisLost && m_state.run == RunState::Running && guardsEjection() && !m_ejectionProhibited) {
        m_ejectionTakenByLoss = true;
        set(Output::Ejector, true);
    }
    gpControlIO->IOFlashOut();
}

void MachineOutputs::takeStageForLoss(int stage)
{
    if (gpControlIO->isSet(outputOf(stage)))
        return;
    set(outputOf(stage), true);
    m_stagesTakenByLoss.set(stage);
}

void MachineOutputs::giveBackWhatTheLossTook()
{
    if (std::exchange(m_ejectionTakenByLoss, false))
        set(Output::Ejector, m_ejectionProhibited);
    for (int stage = 0; stage < gDNum; ++stage) {
        if (m_stagesTakenByLoss[stage])
            permitStage(stage);
    }
}

void MachineOutputs::startClampPulse()
{
    m_lostWindows.reset(Output::Clamp);
    startPulse(ClampEnd, Word::ClampPulse);
}

void MachineOutputs::startEjectorPulse()
{
    m_lostWindows.reset(Output::Ejector);
    startPulse(EjectorEnd, Word::EjectorPulse);
}

void MachineOutputs::closeWindow(int output)
{
    const PulseEnd end = output == Output::Clamp ? ClampEnd : EjectorEnd;
    m_lostWindows.reset(output);
    if (!m_pulseEndsDue[end])
        return;
    m_pulseEnds[end]->stop();
    endPulse(end);
}

void MachineOutputs::beginCycle()
{
    m_lostWindows.reset();
    m_ejectionHeldForCavities = false;
    closeWindow(Output::Ejector);
}

void MachineOutputs::startCavityPulse(Cavities failed)
{
    for (int cavity = 0; cavity < cavityOutputCount; ++cavity) {
        if (failed[cavity])
            set(Output::FirstCavity + cavity, true);
    }
    if (!isOn(Word::NoEjectorControl)) {
        prohibitEjection();
        m_ejectionHeldForCavities = true;
    }
    startPulse(CavityEnd, Word::EjectorPulse);
}

void MachineOutputs::pulse(std::function<void()> setOutputs)
{
    m_waitingPulses.push_back(std::move(setOutputs));
    beginWaitingPulse();
}

void MachineOutputs::holdPulsesForOpening(bool held)
{
    if (std::exchange(m_pulsesHeldForOpening, held) && !held)
        beginWaitingPulse();
}

void MachineOutputs::startPulse(PulseEnd end, Word length)
{
    if (const int tenths = gpWPara->value(length); tenths > 0) {
        m_pulseEnds[end]->start(Tenths(tenths));
        m_pulseEndsDue.set(end);
    }
}

void MachineOutputs::endPulse(PulseEnd end)
{
    m_pulseEndsDue.reset(end);
    if (m_pulseEndsDue.any())
        return;
    m_pulseEndedAt = m_clock.now();
    if (!m_waitingPulses.empty())
        m_pulsePause->start(pulsePause);
}

bool MachineOutputs::beginWaitingPulse()
{
    if (m_waitingPulses.empty() || m_pulseEndsDue.any() || m_pulsesHeldForOpening)
        return false;
    // Out of pulse mode, the outputs mean permissions.
    if (!isOn(Word::PulseMode)) {
        dropWaitingPulses();
        return false;
    }
    if (const auto open = m_clock.now() - m_pulseEndedAt; open < pulsePause) {
        m_pulsePause->start(pulsePause - open);
        return false;
    }
    const std::function<void()> setOutputs = std::move(m_waitingPulses.front());
    m_waitingPulses.pop_front();
    setOutputs();
    return true;
}

// What each end would switch off, the reset has.
void MachineOutputs::endPulseAtOnce()
{
    if (m_pulseEndsDue.none())
        return;
    for (const std::unique_ptr<CycleTimer>& end : m_pulseEnds)
        end->stop();
    m_pulseEndsDue.reset();
    m_pulseEndedAt = m_clock.now();
}

// A chain has cut its first stage, whose output is the ejector's, also where the product does not control it.
void MachineOutputs::OutTimerOutNG()
{
    if (!isOn(Word::NoEjectorControl) || gpWPara->isMultiDetection())
        permitEjection();
    clearCavities();
    handOver();
    endPulse(CavityEnd);
}

void MachineOutputs::OutTimerNotAllowClose()
{
    if (isOn(Word::PulseMode)) {
        permitClamping();
        permitEjection();
        setAlarm(false);
    } else if (m_state.run != RunState::Stopped) {
        prohibitClamping();
        m_lostWindows[Output::Clamp] = doorOpen() || std::exchange(m_ejectionHeldForCavities, false);
    }
    handOver();
    endPulse(ClampEnd);
}

// Without ejector control, or without a product detection since a commit, no good product gives the ejector back, so
// its window does not end in a cut.
void MachineOutputs::OutTimerNotAllowThimble()
{
    if (isOn(Word::PulseMode)) {
        permitClamping();
        permitEjection();
    } else if (m_state.run != RunState::Stopped && !isOn(Word::NoEjectorControl) && isSlotEnabled(productSlot)) {
        prohibitEjection();
        m_lostWindows[Output::Ejector] = doorOpen();
    }
    handOver();
    endPulse(EjectorEnd);
}

void MachineOutputs::setEjection(bool prohibited)
{
    m_ejectionProhibited = prohibited;
    m_ejectionTakenByLoss = m_ejectionHeldForVerdict = false;
    set(Output::Ejector, prohibited);
}

void MachineOutputs::setStage(int stage, bool prohibited)
{
    m_stagesTakenByLoss.reset(stage);
    set(outputOf(stage), prohibited);
}

void MachineOutputs::set(int output, bool on)
{
    gpControlIO->IOSetOut(output, on);
}

int MachineOutputs::outputOf(int stage)
{
    return (stage == gDNum - 1 ? OutputNo.back() : OutputNo[stage]) - 1;
}
