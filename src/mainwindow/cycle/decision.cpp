/*
 * Turns the cameras' results for the current detection into machine outputs, lamps, kept pictures,
 * a count, and a result display or an alarm. CheckNG is the main path: it fixes one Verdict,
 * enters a new alarm, sets and hands over the outputs, and only then tells the screen and the log.
 * The state and progress it works on are shared with the rest of the cycle through CycleParts, so
 * the current detection and the cameras' results must be in place before it is called. A result
 * display ends in TimerShow, which may move on to the next detection and runs the training that
 * was put off until then.
 */
#include "mainwindow/cycle/decision.h"

#include "addonlink/cls_netmn.h"
#include "cameras/station/camerastation.h"
#include "core/operationlog.h"
#include "core/panel.h"
#include "core/texts.h"
#include "mainwindow/cycle/cyclerules.h"
#include "mainwindow/cycle/resultpictures.h"
#include "mainwindow/storage/productioncounters.h"

#include <utility>

bool gFromTrain = false;
bool gisReTrain = false;
bool gisReShape = false;

namespace {

constexpr std::chrono::seconds resultDisplayTime{2};

// Both lamps lit is the state of rest that TimerShow sets; a result or an alarm leaves just one of
// them on.
void setResultLamps(bool okBit, bool ngBit)
{
    LEDOnOff(Lamp::Ok, okBit);
    LEDOnOff(Lamp::Ng, ngBit);
}

} // namespace

// Keeps references into the parts, which must outlive it, and its timer's action holds this
// object's address, so it must not be moved.
Decision::Decision(CycleParts& parts)
    : m_parts(parts),
      m_state(parts.state),
      m_progress(parts.progress),
      m_outputs(parts.outputs),
      m_resultTimer(parts.clock.makeTimer(CycleClock::Firing::Once, [this] { TimerShow(); }))
{
    // The flags are global and outlast a Decision, so a new one must not start with an editor or a
    // training left over from the last.
    gFromTrain = gisReTrain = gisReShape = false;
}

void Decision::CheckNG()
{
    // The results are shown, but no output moves and the snapshot mark is not used up. BackTrain
    // clears the flag and calls here again for the real decision.
    if (gFromTrain)
        return m_parts.inspector.publish();

    // Fixed before anything acts on it: releasing an alarm can start the detection anew, which
    // clears the budget and the results that the verdict was made from.
    const Verdict verdict = combineCameras();
    // Before the outputs are handed over, so that the machine gets all that the alarm cuts at once.
    if (verdict.raisesAlarm)
        holdForAlarm();
    driveOutputs(verdict);
    m_parts.inspector.publish();
    enterOutcome(verdict);
    keepPictures(verdict);
    CLS_NETMN::instance().sndAlarmFinishTiming();
}

void Decision::StartDetect()
{
    // The reset comes first, or it would undo the cut that follows.
    m_outputs.resetAll();
    if (cutsEjectorUntilProduct())
        m_outputs.prohibitEjection();

    m_state.display = DisplayState::Waiting;
    m_progress.budget = {};
    m_progress.recheckDue = false;
    m_parts.inspector.fresh().cancel();
    ResetRun();
    m_state.run = RunState::Running;
    emit m_parts.events.detectionStarted();
}

void Decision::StopDetect()
{
    m_outputs.resetAll();
    if (isOn(Word::CutClampWhenStopped))
        m_outputs.prohibitClamping();
    m_progress.heldEdges.reset();
    m_progress.openedInAlarm = false;

    if (gpWPara->isMultiDetection()) {
        // A stopped chain forgets its cycle, so the next trigger it waits for is the first stage's
        // again.
        m_progress.pending = {};
        m_state.currentDetection = lastSlot();
        m_parts.chain.rewind();
    }
    SetStopDetect();
    emit m_parts.events.detectionStopped();
}

void Decision::ResetRun()
{
    m_parts.inspector.resetResults();
    m_parts.countdowns.runOut();
}

Decision::Verdict Decision::combineCameras()
{
    const int slot = slotOf(m_state.currentDetection);
    const bool ok = m_parts.inspector.allOk();
    m_state.lastResultNg = !ok;

    // With a budget of 2, the first NG asks for a re-detection. ReCheck lowers the budget to 1 and
    // a second NG asks again; it lowers it to 0 and a third NG is the alarm. So a budget of 2
    // allows three looks.
    Outcome outcome = Outcome::Result;
    if (!ok && !isOn(Word::PulseMode) && !sortsByCavity(slot))
        outcome = m_progress.budget[slot] > 0 ? Outcome::Redetection : Outcome::Alarm;
    // False for a further NG while an alarm stands, so that one alarm is counted, logged and
    // announced once.
    const bool raisesAlarm = outcome == Outcome::Alarm && !m_state.inAlarm();
    // The snapshot mark is used up here and holds for one verdict only.
    return {slot, ok, std::exchange(m_progress.manualSnapshot, false), outcome, raisesAlarm};
}

void Decision::driveOutputs(const Verdict& verdict)
{
    // Also under settings that raise no such alarm: they may have been saved after it came.
    const bool releases = verdict.ok && m_state.inAlarm();
    if (releases)
        releaseAlarm(verdict);

    const bool sorted = !verdict.ok && sortsByCavity(verdict.slot);
    // Added to the cavities that have failed so far, not put in their place: the cavities' outputs
    // are given the whole set.
    if (sorted)
        m_progress.failedCavities |= m_parts.inspector.failedCavities(m_state.currentDetection);
    if (isOn(Word::PulseMode)) {
        if (!m_progress.snapshotUnpulsed)
            m_outputs.pulse([this, verdict, failed = m_progress.failedCavities] { pulseOutputs(verdict, failed); });
    } else {
        if (verdict.ok)
            releaseMachine(verdict);
        else if (!sorted)
            holdMachine(verdict);
        // Comes after the release, which permits the output and closes its old window; the timed
        // cuts made here must have the last word.
        followVerdict(verdict, m_progress.failedCavities);
    }
    // The release lets go of the cycle that the alarm held, not of the one that the mould has begun meanwhile, which
    // starts with the next pass.
    if (releases && m_progress.openedInAlarm)
        m_outputs.holdForUnseenCycle();
    // A sorted NG does not stop the machine, so the chain goes on as after an OK, which
    // releaseMachine sees to. The operator's own snapshot is no step of the chain.
    if (sorted && gpWPara->isMultiDetection() && !verdict.manual)
        m_parts.chain.continueAfterStep();
    m_outputs.handOver();
}

// The clamp output carries the NG pulse, and the ejector output the OK pulse.
void Decision::pulseOutputs(const Verdict& verdict, Cavities failed)
{
    if (verdict.ok) {
        m_outputs.permitClamping();
        m_outputs.prohibitEjection();
    } else {
        m_outputs.prohibitClamping();
        m_outputs.permitEjection();
    }
    m_outputs.setAlarm(!verdict.ok);
    m_outputs.startClampPulse();
    followVerdict(verdict, failed);
}

// The windows that a good verdict opens, or the cavities' outputs of a product sorted by them.
void Decision::followVerdict(const Verdict& verdict, Cavities failed)
{
    if (verdict.ok)
        startTimedCuts(verdict);
    else if (sortsByCavity(verdict.slot))
        m_outputs.startCavityPulse(failed);
}

void Decision::releaseMachine(const Verdict& verdict)
{
    if (gpWPara->isMultiDetection()) {
        // Not the chain's step: a snapshot or the safety door can have another stage inspected.
        m_outputs.permitStage(verdict.slot);
        if (!verdict.manual)
            m_parts.chain.continueAfterStep();
    } else if (verdict.slot == mouldSlot) {
        m_outputs.permitClamping();
        m_outputs.closeWindow(Output::Clamp);
    } else if (verdict.slot == productSlot && (controlsEjector() || m_outputs.holdsEjectionForVerdict())) {
        // Also where the product does not control the ejector, if it was cut only until a late
        // verdict: this OK is what gives it back.
        m_outputs.permitEjection();
        m_outputs.closeWindow(Output::Ejector);
    }
}

// Also for an NG that is going to be re-detected.
void Decision::holdMachine(const Verdict& verdict)
{
    // True as well for a repeated NG in a standing alarm, so the cuts and the alarm signal, which
    // may have been silenced, are set again.
    const bool lastTry = verdict.outcome == Outcome::Alarm;
    if (gpWPara->isMultiDetection()) {
        // The chain has cut what the stage's IO row asks for.
    } else if (verdict.slot == mouldSlot) {
        // Under a pre-cut, an NG with budget left does not touch the clamp here; ReCheck cuts it
        // once the budget is down to 0.
        if (lastTry || !isOn(Word::PreCut))
            m_outputs.prohibitClamping();
    } else if (controlsEjector()) {
        m_outputs.prohibitEjection();
        if (cutsClampEarly())
            m_outputs.prohibitClamping();
    }
    if (lastTry)
        m_outputs.setAlarm(true);
}

// The clamp's window opens with the verdict that permits the clamp: in a chain, its last stage's.
void Decision::startTimedCuts(const Verdict& verdict)
{
    if (verdict.slot == lastSlot()) {
        if (gpWPara->isEnabled(productDetection) && isOn(Word::CutEjectorWhenClamping) && controlsEjector())
            m_outputs.prohibitEjection();
        if (isOn(Word::TimedClampCut))
            m_outputs.startClampPulse();
    } else if (verdict.slot == productSlot && isOn(Word::TimedEjectorCut)) {
        m_outputs.startEjectorPulse();
    }
}

void Decision::releaseAlarm(const Verdict& verdict)
{
    CLS_NETMN::instance().markAlarmReleased();
    emit m_parts.events.alarmReleased();

    const bool chained = gpWPara->isMultiDetection();
    if (verdict.slot == mouldSlot && !chained)
        return StartDetect();

    // The machine's cycle is not over yet, so the outputs of what is still to be inspected stay cut.
    m_outputs.setAlarm(false);
    if (!chained)
        m_outputs.permitEjection();
    // The alarm stopped the mould's delay. If the edge that starts it came with the cycle, it will
    // not come again, so the delay is marked to be started without it.
    m_progress.mouldOverdue = !chained && mouldStartsWithCycle();
    m_state.display = DisplayState::Waiting;
    ResetRun();
    m_state.run = RunState::Running;
}

void Decision::enterOutcome(const Verdict& verdict)
{
    for (const CameraStation* station : m_parts.inspector.stations()) {
        if (!station->data().ok)
            emit m_parts.events.cameraFailed(station->slot());
    }
    // An NG that repeats in a standing alarm changes nothing more. A new alarm passes, because
    // holdForAlarm has already entered the state.
    if (m_state.inAlarm() && !verdict.raisesAlarm)
        return;

    switch (verdict.outcome) {
    case Outcome::Result: return showResult(verdict);
    case Outcome::Redetection: m_progress.recheckDue = true; return;
    case Outcome::Alarm: return raiseAlarm();
    }
}

void Decision::showResult(const Verdict& verdict)
{
    // Without the display its timer does not start either, so the current detection is not
    // advanced.
    if (m_state.display == DisplayState::Editing || m_parts.host.isSettingsScreenShown())
        return;
    m_state.display = DisplayState::Result;
    // Lets TimerShow see whether another detection has been worked on in the meantime; if so, it
    // does not advance.
    m_resultDetection = m_state.currentDetection;
    m_resultTimer->start(resultDisplayTime);

    // Outside pulse mode, the NG that gets here is a product sorted by its cavities, and it lights
    // the OK lamp.
    const bool ngPulse = !verdict.ok && isOn(Word::PulseMode);
    setResultLamps(!ngPulse, ngPulse);
    emit m_parts.events.stateChanged();
}

void Decision::holdForAlarm()
{
    if (gpWPara->isMultiDetection())
        DetectionChain::holdStagesAfter(m_state.currentDetection, m_outputs);
    // The alarm stops the product's delay, and so the verdict that the ejector was left to.
    if (m_progress.pending[productSlot] && guardsEjection() && leavesEjectorToVerdict())
        m_outputs.prohibitEjection();
    SetStopDetect();
    m_state.display = DisplayState::Alarm;
    m_progress.recheckDue = false;
    ++m_alarmsRaised;
}

void Decision::raiseAlarm()
{
    CLS_NETMN::instance().sndAlarmStartTiming(m_state.currentDetection);
    emit m_parts.events.alarmRaised();
    setResultLamps(false, true);
    m_parts.log.InsertRecord(alarmRemark());
}

QString Decision::alarmRemark() const
{
    QString cameras;
    for (const CameraStation* station : m_parts.inspector.stations()) {
        if (!station->data().ok)
            cameras += text(Text::LogAlarmCamera).arg(station->slot() + 1);
    }
    // Drops the last character of the joined camera list. QString::chopped needs at least that one
    // character, so some camera must be NG when this is called.
    return cameras.chopped(1) + text(Text::LogAlarm);
}

void Decision::SetStopDetect()
{
    // Only the slot just judged is settled. The others stay pending, so that the cycle can go on
    // with them after the alarm is released.
    if (!gpWPara->isMultiDetection())
        m_progress.pending[slotOf(m_state.currentDetection)] = false;
    m_parts.countdowns.stopAll();
    m_parts.inspector.fresh().cancel();
    m_state.run = RunState::Stopped;
}

void Decision::keepPictures(const Verdict& verdict)
{
    const Stations& stations = m_parts.inspector.stations();
    // An NG with budget left is not final, so its picture is dropped. An alarm's picture is held,
    // and an NG that counts as a result is ready at once.
    const NgPicture ngPicture = m_progress.budget[verdict.slot] > 0 ? NgPicture::Dropped
                                : verdict.outcome == Outcome::Alarm ? NgPicture::Held
                                                                    : NgPicture::Ready;
    keepResultPictures(m_state, stations, ngPicture);

    if (!verdict.ok && !isOn(Word::PulseMode))
        return;
    handOverResultPictures(m_state, stations);
    // The last slot alone counts, so a cycle with a product and a mould verdict is counted once.
    if (verdict.slot == lastSlot())
        CountWrite();
}

void Decision::TimerShow()
{
    m_state.phase = CyclePhase::Waiting;
    if (!m_state.inAlarm()) {
        setResultLamps(true, true);
        // The editor's return decides on the detection that was sampled last.
        if (!m_progress.recheckDue && !gFromTrain && m_state.currentDetection == m_resultDetection)
            advanceCurrentDetection();
        // The editor or another screen state may have replaced the result during the two seconds,
        // and must not be overwritten.
        if (m_state.display == DisplayState::Result)
            m_state.display = DisplayState::Waiting;
        emit m_parts.events.stateChanged();
    }
    runDeferredTraining();
}

void Decision::advanceCurrentDetection()
{
    // With four detections on a two-sided mould and the product detection off, 1 leads to 2, which
    // is side B's product (2 % 2 = 0), and so on to 3; from 3 it wraps to 0 and goes on to 1.
    int next = (m_state.currentDetection + 1) % gDNum;
    if (!gpWPara->isMultiDetection() && next % slotsPerSide == productSlot && !isOn(Word::ProductDetection))
        next = (next + 1) % gDNum;
    m_state.currentDetection = next;
}

void Decision::runDeferredTraining()
{
    // Each flag is cleared before its training runs. If both are set, all enabled detections are
    // trained now and the mould's flag stays for the next call.
    if (std::exchange(gisReTrain, false))
        m_parts.inspector.trainEnabledDetections();
    else if (std::exchange(gisReShape, false))
        m_parts.inspector.train(mouldDetection);
}
