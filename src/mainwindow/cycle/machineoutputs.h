// The outputs to the machine by what they mean, and the pulses that end by themselves.
// The single changes reach the machine with the next handOver().
#pragma once

#include "core/capacity.h"
#include "core/io/terminals.h"
#include "core/words.h"
#include "mainwindow/cycle/cycleclock.h"

#include <bitset>
#include <deque>
#include <functional>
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
    void prohibitStage(int stage) { setStage(stage, true); }
    void permitStage(int stage) { setStage(stage, false); }
    // While a camera is lost: a stage that a cycle begun unseen could move on is cut, to be given back with the
    // cameras.
    void takeStageForLoss(int stage);
    void clearCavities();
    // The mould has opened on a cycle that the monitor has not started yet: what that cycle is to show stays cut.
    void holdForUnseenCycle();
    // A cycle starts, outside pulse mode. What the windows of the cycle before would do is over: the ejector's would
    // cut it for this product, whose good verdict does not give it back where the cavities sort the products.
    void beginCycle();
    void resetAll();

    void handOver();
    // Once the cameras are back: the ejector and the stages as the cycle last had them, unless it has decided on them
    // since.
    void giveBackWhatTheLossTook();
    // Whether a camera was lost while detecting, since this was last asked: a mould may have opened unseen meanwhile.
    bool takeBlindness() { return std::exchange(m_blind, false); }

    // Each ends after its time; with a time of 0, never.
    void startClampPulse();
    // The window of the clamp or of the ejector ran out while the machine could not move in it: the safety door stood
    // open, or, for the clamp, a cavity pulse has held back the ejection that comes first.
    bool isWindowLost(int output) const { return m_lostWindows[output]; }
    // Its slot is judged again, which gives a new window if its verdict is good.
    void forgetLostWindow(int output) { m_lostWindows.reset(output); }
    void startEjectorPulse();
    void startCavityPulse(Cavities failed);
    // A good verdict permits the clamp or the ejector anew, and the window that a verdict before it opened no longer
    // ends that permission; one of its own may follow.
    void closeWindow(int output);

    // Pulse mode: `setOutputs` makes the pulse of a verdict, which the machine must be able to tell from the one
    // before. So it begins once every end of that one has come and the terminals have been open for a pause. A pulse
    // with no end is a level, which the next verdict changes at once.
    void pulse(std::function<void()> setOutputs);
    // The mould that they were for has closed.
    void dropWaitingPulses() { m_waitingPulses.clear(); }
    // The mould may have opened anew, on a cycle whose start a debounce time has yet to confirm: a pulse that began
    // now would be taken for that cycle's verdict. The pulses wait until the cycle starts, which drops them, or until
    // the edge turns out to have been a bounce.
    void holdPulsesForOpening(bool held);

private:
    enum PulseEnd { CavityEnd, ClampEnd, EjectorEnd, PulseEndCount };

    void OutTimerOutNG();
    void OutTimerNotAllowClose();
    void OutTimerNotAllowThimble();
    void startPulse(PulseEnd end, Word length);
    void endPulse(PulseEnd end);
    // Whether it has begun.
    bool beginWaitingPulse();
    void endPulseAtOnce();

    void setEjection(bool prohibited);
    void setStage(int stage, bool prohibited);
    static void set(int output, bool on);
    static int outputOf(int stage);

    const CycleState& m_state;
    CycleClock& m_clock;
    std::unique_ptr<CycleTimer> m_pulseEnds[PulseEndCount];
    std::bitset<PulseEndCount> m_pulseEndsDue;
    std::unique_ptr<CycleTimer> m_pulsePause;
    std::deque<std::function<void()>> m_waitingPulses;
    std::chrono::milliseconds m_pulseEndedAt = std::chrono::milliseconds::min() / 2;
    bool m_ejectionProhibited = false; // As the cycle has decided it.
    bool m_ejectionTakenByLoss = false;
    std::bitset<maxDetections> m_stagesTakenByLoss;
    std::bitset<Output::Ejector + 1> m_lostWindows;
    bool m_ejectionHeldForVerdict = false;
    bool m_ejectionHeldForCavities = false; // Since the cycle began: a window of the clamp may be lost to it, once.
    bool m_blind = false;
    bool m_pulsesHeldForOpening = false;
    SystemFunction m_machine; // As the monitor started.
    bool m_awaitsRestart = false;
};
