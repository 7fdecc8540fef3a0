// The outputs to the machine by what they mean, and the pulses that end by themselves.
// The single changes reach the machine with the next handOver().
#pragma once

#include "core/io/terminals.h"
#include "mainwindow/cycle/cycleclock.h"

#include <bitset>
#include <utility>

struct CycleState;

using Cavities = std::bitset<cavityOutputCount>;

class MachineOutputs {
public:
    MachineOutputs(const CycleState& state, CycleClock& clock);

    void prohibitClamping() { set(Output::Clamp, true); }
    void permitClamping() { set(Output::Clamp, false); }
    void prohibitEjection() { setEjection(true); }
    void permitEjection() { setEjection(false); }
    // Where an option leaves the ejector permitted until the product's verdict, and that verdict is late: cut
    // meanwhile, for the verdict to give back.
    void holdEjectionForVerdict();
    bool holdsEjectionForVerdict() const { return m_ejectionHeldForVerdict; }
    void setAlarm(bool on) { set(Output::Alarm, on); }
    // The output that a stage of the Multi-detection chain guards.
    void prohibitStage(int stage) { set(outputOf(stage), true); }
    void permitStage(int stage) { set(outputOf(stage), false); }
    void clearCavities();
    void resetAll();

    void handOver();
    // Once the cameras are back: the ejector as the cycle last had it, unless the cycle has decided on it since.
    void giveBackEjection();
    // Whether a camera was lost while detecting, since this was last asked: a mould may have opened unseen meanwhile.
    bool takeBlindness() { return std::exchange(m_blind, false); }

    // Each ends after its time; with a time of 0, never.
    void startClampPulse();
    // The window of the clamp or of the ejector ran out while the safety door stood open, so that the machine could not
    // move in it.
    bool windowRanOutBehindDoor(int output) const { return m_windowsLostBehindDoor[output]; }
    void startEjectorPulse();
    void startCavityPulse(Cavities failed);

private:
    void OutTimerOutNG();
    void OutTimerNotAllowClose();
    void OutTimerNotAllowThimble();

    void setEjection(bool prohibited);
    static void set(int output, bool on);
    static int outputOf(int stage);

    const CycleState& m_state;
    std::unique_ptr<CycleTimer> m_cavityPulse;
    std::unique_ptr<CycleTimer> m_clampPulse;
    std::unique_ptr<CycleTimer> m_ejectorPulse;
    bool m_ejectionProhibited = false; // As the cycle has decided it.
    bool m_ejectionTakenByLoss = false;
    std::bitset<Output::Ejector + 1> m_windowsLostBehindDoor;
    bool m_ejectionHeldForVerdict = false;
    bool m_blind = false;
};
