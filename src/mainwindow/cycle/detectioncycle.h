// The heart of the monitor, without a single widget. Every 3 ms a pass takes over the new frames and reads the inputs:
//
//   input --Triggers--> delay --TimerUp--> RunAlgorithm, on all cameras --Decision--> outputs, alarm, pictures
//
// GUI thread only.
#pragma once

#include "cameras/discovery/losswatch.h"
#include "core/wizardpara.h"
#include "mainwindow/cycle/cycleparts.h"
#include "mainwindow/cycle/decision.h"
#include "mainwindow/cycle/framewatch.h"
#include "mainwindow/cycle/triggers.h"

class DetectionCycle {
public:
    DetectionCycle(MonitorState& state, const Stations& stations, CycleClock& clock, CycleHost& host,
                   OperationLog& log);

    CycleEvents& events() { return m_parts.events; }
    const LossWatch& lossWatch() const { return m_lossWatch; }

    // From here on the passes never stop; stopping the detection only makes them ignore the inputs.
    void startPasses();
    void startDetection();
    void stopDetection();
    // The settings have changed gDNum. A Multi-detection chain starts over.
    void takeDetectionCount();

    // The next pass inspects this slot without waiting for its trigger.
    void requestSnapshot(int slot);

    // The next frame that each enabled detection would inspect becomes its template; then the editor opens.
    void startSampling();
    // The editor has closed on the new templates, and the machine goes on.
    void BackTrain();

    // The number of the alarm that holds the machine, if one does. An answer that the operator gives to one alarm
    // must not release the next.
    std::optional<int> heldAlarm() const;
    // A judgement waits for a camera's next frame.
    bool awaitsFreshFrames() const { return m_parts.inspector.fresh().isWaiting(); }
    void silenceAlarm();
    // The ways out of an alarm. A camera that is released is left out of the re-detections of this cycle.
    void releaseCamera(CameraStation& station, ImageState way);
    void releaseAllCameras();
    // Waits for new frames; `then` follows the decision, if it comes before detection stops or starts anew.
    void redetect(const std::function<void()>& then = {});

private:
    void Run();
    void restartCameras();
    void awaitCameras();
    void takePulseMode();
    void takeProductDetectionOff();
    void takeEjectorControlOff();
    void takeRewiredChain();
    void takeCommitUnderLateCut();
    void takeSideInUse();
    void takeMouldTrigger();
    void serveMachine();
    void serveAlarm();
    void serveStopped(bool clampRevoked);
    void serveInputs(bool clampRevoked);
    void runForDoor();
    bool clampAwaitsNoVerdict(bool clampRevoked) const;
    bool ejectorAwaitsNoVerdict(bool ejectorRevoked) const;
    static bool doorIsOpen();
    bool awaitsNoVerdict(int slot) const;
    bool awaitsVerdicts() const;
    void judgeAgain(int slot, bool afterItsDelay = false);
    void runSnapshot(int slot);

    // The end of a slot's delay inspects; `then` follows the decision.
    void TimerUp(int slot, const std::function<void()>& then = {});
    void holdForLateVerdict(int slot);
    void ReCheck();
    // Every path to a decision comes through here: the judgement runs once the cameras' frames are fresh.
    void judge(const Stations& stations, const FreshnessDemand& demand, const std::function<void()>& judgement);
    FreshnessDemand redetection() const;
    bool inspectAndDecide(int slot);
    void RunAlgorithm(int detection, const Stations& stations);
    void keepRecentNgFrames(int detection);
    void finishSampling();
    void updateMouldTemplates();
    void markReleased(const CameraStation& station, ImageState way);

    CycleParts m_parts;
    CycleState& m_state;
    CycleProgress& m_progress;
    MachineOutputs& m_outputs;
    Inspector& m_inspector;
    Triggers m_triggers;
    Decision m_decision;
    LossWatch m_lossWatch;
    FrameWatch m_frameWatch;
    std::unique_ptr<CycleTimer> m_passTimer;
    int m_passesUntilWhiteBalance;
    std::chrono::milliseconds m_nextRestart{0}; // Of the cameras, while one is lost; until then the passes only watch.
    std::optional<int> m_snapshotRequest;
    // A camera loss has cut the clamp's permission, or a new detection count has forgotten the verdicts that were to
    // give it. The next pass gives it back if a stop had given it, or else judges the mould again.
    bool m_clampRevoked = false;
    // A start has cut the ejector until the next good product: one in the open mould is judged, or it would wait.
    bool m_ejectorRevoked = false;
    bool m_pulses = false; // The mode in which the outputs were last driven.
    bool m_controlsEjector = false;
    bool m_productJudged = false; // As the cycle last took the settings.
    WizardPara m_record;          // As the cycle last took it.
    bool m_mouldStartsWithCycle = false;
    bool m_mouldTriggerGone = false;
    bool m_snapshotJudged = false; // Until its verdict; a new cycle may have started meanwhile.
    // The product of the mould that stood open when the detection stopped, or that opened while it was stopped.
    bool m_productUnjudged = false;
};

Cameras camerasOf(const Stations& stations);
