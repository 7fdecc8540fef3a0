#include "mainwindow/cycle/detectioncycle.h"

#include "addonlink/cls_netmn.h"
#include "cameras/station/camerastation.h"
#include "core/io/controlport.h"
#include "mainwindow/cycle/cyclerules.h"

#include <algorithm>
#include <utility>

using namespace std::chrono_literals;

namespace {

constexpr auto firstPassDelay = 5ms;
constexpr auto passInterval = 3ms;
constexpr auto restartInterval = 500ms;
constexpr int whiteBalancePass = 50;

// Any pre-cut that is on leaves the clamp permitted at the cycle start, so each must come, however long: the screen
// offers 10.0 s, and a cut as long as the delay or longer comes with its first tick.
bool isPreCutDue(int slot, int tenthsLeft)
{
    const int preCut = gpWPara->value(Word::PreCut);
    return slot == lastSlot() && preCut > 0 && tenthsLeft <= preCut && !isOn(Word::PulseMode);
}

bool updatesTemplates(int slot)
{
    return slot == mouldSlot && isOn(Word::TemplateAutoUpdate) && gpWPara->function() == SystemFunction::AutoParts;
}

int firstCurrentDetection()
{
    if (gpWPara->isMultiDetection())
        return lastSlot();
    return isOn(Word::ProductDetection) ? productDetection : mouldDetection;
}

} // namespace

Cameras camerasOf(const Stations& stations)
{
    Cameras cameras;
    for (CameraStation* station : stations)
        cameras.push_back(&station->camera());
    return cameras;
}

DetectionCycle::DetectionCycle(MonitorState& state, const Stations& stations, CycleClock& clock, CycleHost& host,
                               OperationLog& log)
    : m_parts(state.cycle, stations, clock, host, log, [this](int slot) { TimerUp(slot); }),
      m_state(state.cycle),
      m_progress(m_parts.progress),
      m_outputs(m_parts.outputs),
      m_inspector(m_parts.inspector),
      m_triggers(m_parts, [this](int slot) { TimerUp(slot); }),
      m_decision(m_parts),
      m_lossWatch(camerasOf(stations), log, state),
      m_frameWatch(m_parts, m_lossWatch),
      m_passTimer(clock.makeTimer(CycleClock::Firing::Once, [this] { Run(); })),
      m_passesUntilWhiteBalance(whiteBalancePass)
{
    m_state.currentDetection = firstCurrentDetection();
    m_state.side = gpWPara->onlySide().value_or(Side::A);
    m_pulses = isOn(Word::PulseMode);
    m_controlsEjector = controlsEjector();
    m_productJudged = gpWPara->isMultiDetection() || isSlotEnabled(productSlot);
    m_record = *gpWPara;
    m_mouldStartsWithCycle = mouldStartsWithCycle();

    QObject::connect(&m_lossWatch, &LossWatch::restartAttempted, [this] { m_frameWatch.restart(); });
    QObject::connect(&m_lossWatch, &LossWatch::cameraLost,
                     [this](int camera) { m_inspector.stations()[camera]->data().ok = false; });
    QObject::connect(&m_lossWatch, &LossWatch::camerasRestarted, [this] { m_clampRevoked = true; });
}

void DetectionCycle::startPasses()
{
    m_passTimer->start(firstPassDelay);
    m_frameWatch.restart();
}

void DetectionCycle::startDetection()
{
    m_snapshotJudged = false;
    const bool open = m_triggers.mouldIsOpen();
    const bool productUnjudged = std::exchange(m_productUnjudged, false) && open && isSlotEnabled(productSlot);
    m_decision.StartDetect();
    // In pulse mode the machine goes on only at a verdict's pulse, that of its product and then that of its mould: a
    // cycle whose product is still to be judged begins anew.
    const bool pulses = isOn(Word::PulseMode);
    if (pulses && productUnjudged)
        m_triggers.beginOpenCycleAgain();
    // With a timed cut, the clamp is permitted only for a while after each good mould. So an open mould is judged
    // again, or else the delay that a stop cancelled begins anew: its trigger has come and gone.
    const bool timedClamp = isOn(Word::TimedClampCut) && isOn(Word::ClampPulse);
    if (timedClamp)
        m_outputs.prohibitClamping();
    if (timedClamp || (pulses && !productUnjudged))
        m_clampRevoked = m_mouldTriggerGone = true;
    m_ejectorRevoked = cutsEjectorUntilProduct();
    // The stop has ended the product's delay, which is not going to come again: the product is judged as the start has
    // it judged.
    if (m_ejectorRevoked && productUnjudged)
        m_progress.pending[productSlot] = false;
    m_outputs.handOver();
}

void DetectionCycle::stopDetection()
{
    m_snapshotJudged = false;
    if (m_state.run == RunState::Running && !gpWPara->isMultiDetection())
        m_productUnjudged = m_progress.pending[productSlot];
    m_decision.StopDetect();
    m_outputs.handOver();
}

void DetectionCycle::takeDetectionCount()
{
    if (!gpWPara->isMultiDetection()) {
        // It stays in its slot, so that an alarm of the product does not become one of the mould.
        m_state.currentDetection %= gDNum;
        return;
    }

    // The stages of the cycle under way are forgotten, and so the machine would be held for good.
    const PerDetection<bool>& pending = m_progress.pending;
    m_clampRevoked = m_clampRevoked || std::find(pending.begin(), pending.end(), true) != pending.end();
    m_state.currentDetection = lastSlot();
    m_progress.pending = {};
    m_parts.countdowns.stopAll();
    m_inspector.fresh().cancel();
    m_parts.chain.rewind();
    m_state.image = {};
    m_inspector.clearReleaseMarks();
    m_snapshotRequest.reset();
    m_snapshotJudged = false;
}

void DetectionCycle::requestSnapshot(int slot)
{
    m_snapshotRequest = slot;
    m_inspector.clearReleaseMarks();
}

void DetectionCycle::startSampling()
{
    m_state.display = DisplayState::Waiting;
    m_inspector.resetResults();
    if (m_state.run == RunState::Stopped)
        startDetection();
    m_state.run = RunState::Sampling;

    for (CameraStation* station : m_inspector.stations()) {
        for (int detection = 0; detection < gDNum; ++detection) {
            station->awaitsTemplate[detection] = gpWPara->isEnabled(detection);
            station->clearIgnorePoints(detection);
        }
    }
}

void DetectionCycle::BackTrain()
{
    gFromTrain = false;
    // A chain whose last stage is still to come in the cycle under way keeps the clamp for that stage's verdict: the
    // machine would close before it, and the stage would be judged on the next cycle, whose opening would start none.
    const bool chainGoesOn = gpWPara->isMultiDetection() && m_progress.pending[lastSlot()];
    if (!isOn(Word::PulseMode) && !chainGoesOn) {
        m_outputs.permitClamping();
        const bool oneSided = !gpWPara->isTwoSided() && !gpWPara->isMultiDetection();
        if (oneSided && isOn(Word::CutEjectorWhenClamping) && gpWPara->isEnabled(productDetection) && controlsEjector())
            m_outputs.prohibitEjection();
    }
    m_state.run = RunState::Running;
    m_decision.CheckNG();
    gisReTrain = true;
    // In pulse mode the machine goes on only at a verdict's pulse, and one decided while the editor was open gave none.
    if (isOn(Word::PulseMode))
        m_clampRevoked = m_mouldTriggerGone = true;
    // The ejector is cut until a good product, as after a start, and the product of a mould that stands open was
    // sampled, not judged: it is judged now, or the machine would wait to eject it.
    m_ejectorRevoked = cutsEjectorUntilProduct();
}

std::optional<int> DetectionCycle::heldAlarm() const
{
    return m_state.inAlarm() ? std::optional(m_decision.alarmsRaised()) : std::nullopt;
}

void DetectionCycle::silenceAlarm()
{
    m_outputs.setAlarm(false);
    m_outputs.handOver();
}

void DetectionCycle::releaseCamera(CameraStation& station, ImageState way)
{
    station.releaseMarks[m_state.currentDetection] = true;
    markReleased(station, way);
}

void DetectionCycle::releaseAllCameras()
{
    m_decision.ResetRun();
    for (const CameraStation* station : m_inspector.stations())
        markReleased(*station, ImageState::ReleasedByDontDetect);
    m_decision.CheckNG();
}

void DetectionCycle::redetect(const std::function<void()>& then)
{
    const int detection = m_state.currentDetection;
    const int slot = slotOf(detection);
    m_decision.ResetRun();

    if (slot == lastSlot() && !isOn(Word::CutClampOnlyOnAlarm))
        m_outputs.prohibitClamping();
    else if (slot == productSlot && controlsEjector() && !isOn(Word::CutEjectorOnlyOnAlarm))
        m_outputs.prohibitEjection();
    m_outputs.handOver();

    m_progress.pending[slot] = false;
    // A table that has turned in the meantime shows the other side, and its verdict is no second look at the held one.
    const int inspected = detectionOf(slot, m_state.side);
    const ImageState way =
        inspected == detection ? ImageState::ReleasedByRedetection : ImageState::ReleasedByMouldDetection;
    const Stations stations = gpWPara->isEnabled(detection) ? m_inspector.unreleased(detection) : Stations();
    for (const CameraStation* station : stations)
        markReleased(*station, way);
    judge(stations, redetection(), [this, inspected, stations, then] {
        if (!stations.empty())
            RunAlgorithm(inspected, stations);
        m_decision.CheckNG();
        if (then)
            then();
    });
}

void DetectionCycle::Run()
{
    const bool restartDue = m_parts.clock.now() >= m_nextRestart;
    if (gisLost && restartDue)
        return restartCameras();
    if (gisLost || !restartDue)
        return awaitCameras();
    if (m_passesUntilWhiteBalance > 0 && --m_passesUntilWhiteBalance == 0) {
        for (CameraStation* station : m_inspector.stations())
            station->camera().SetWB();
    }

    m_inspector.takeOverFrames();
    m_inspector.fresh().serve();
    takePulseMode();
    takeProductDetectionOff();
    takeEjectorControlOff();
    takeRewiredChain();
    takeCommitUnderLateCut();
    takeSideInUse();
    takeMouldTrigger();
    serveMachine();
    m_outputs.holdPulsesForOpening(m_triggers.awaitsCycleStart());
    m_outputs.handOver();

    m_triggers.announceCycleStart();
    m_inspector.displayNewFrames();
    emit m_parts.events.passEnded();
    m_passTimer->start(passInterval);
}

void DetectionCycle::restartCameras()
{
    m_passesUntilWhiteBalance = whiteBalancePass;
    m_outputs.prohibitClamping();
    if (gpWPara->isMultiDetection() && m_state.run == RunState::Running)
        DetectionChain::holdStagesWhileBlind(m_progress.pending, m_outputs);
    m_outputs.handOver();
    m_nextRestart = m_parts.clock.now() + restartInterval;
    m_lossWatch.CameraRestart();
    m_triggers.stopInputTimeout();

    emit m_parts.events.passEnded();
    awaitCameras();
}

// Between two attempts, and after the one that has brought the cameras back, they have a while to deliver. The machine
// goes on meanwhile, and a signal as short as the ejector's return would be over by the next pass, leaving the mould to
// wait for it for good: its edge is taken now and handled then.
void DetectionCycle::awaitCameras()
{
    if (m_state.run == RunState::Running && !m_state.inAlarm())
        m_triggers.watchInputs();
    m_outputs.holdPulsesForOpening(m_triggers.awaitsCycleStart());
    m_passTimer->start(passInterval);
}

// Pulses that have ended leave every output off, which outside pulse mode permits all. A commit out of it therefore
// cuts what a cycle start would have cut. Either way the mould is judged again if it is open with no verdict to come:
// in pulse mode the machine goes on only at a verdict's pulse.
void DetectionCycle::takePulseMode()
{
    const bool pulses = isOn(Word::PulseMode);
    if (pulses == std::exchange(m_pulses, pulses))
        return;
    if (pulses) {
        // At rest a pulse's outputs are off: a cut that stood would be an OK or an NG that nobody gave.
        m_outputs.permitClamping();
        m_outputs.permitEjection();
        m_outputs.setAlarm(false);
    } else {
        // An OK pulse that is on would stand as a cut of the ejector, and an NG pulse as an alarm, that no verdict
        // gave.
        m_outputs.prohibitClamping();
        if (m_progress.pending[productSlot] && controlsEjector())
            m_outputs.prohibitEjection();
        else
            m_outputs.permitEjection();
        m_outputs.setAlarm(m_state.inAlarm());
    }
    m_clampRevoked = true;
}

// A commit that ends the product detection ends its verdict in this cycle as well. The machine no longer waits for it,
// and would eject first; in pulse mode it would then take its OK for the mould's. What stands cut for a good product
// to give back, by the cycle start or by a good mould under word 113, is given back: none is going to come. An alarm
// keeps what it holds until it is released.
void DetectionCycle::takeProductDetectionOff()
{
    const bool productJudged = gpWPara->isMultiDetection() || isSlotEnabled(productSlot);
    if (std::exchange(m_productJudged, productJudged) == productJudged || productJudged)
        return;
    m_progress.pending[productSlot] = false;
    m_parts.countdowns.stop(productSlot);
    if (!isOn(Word::PulseMode) && !m_state.inAlarm())
        m_outputs.permitEjection();
}

// A commit that takes the ejector out of the product's control gives back what was cut for a good product to permit:
// none would any more, and the machine would stand. Where the product's verdict is still to cut it, it stays cut until
// that verdict, as after a cycle start that left it to the verdict.
void DetectionCycle::takeEjectorControlOff()
{
    const bool controls = controlsEjector();
    if (controls || !std::exchange(m_controlsEjector, controls) || isOn(Word::PulseMode) || gpWPara->isMultiDetection())
        return;
    if (m_progress.pending[productSlot] && leavesEjectorToVerdict())
        m_outputs.holdEjectionForVerdict();
    else
        m_outputs.permitEjection();
}

// The same number of stages with other IO rows is a new chain too, which the machine goes through from now on.
void DetectionCycle::takeRewiredChain()
{
    if (!gpWPara->isMultiDetection() || !m_record.isMultiDetection())
        return;
    const auto rewired = [this](Word first) {
        for (int stage = 0; stage < gDNum; ++stage) {
            if (gpWPara->value(first + stage) != m_record.value(first + stage))
                return true;
        }
        return false;
    };
    if (rewired(Word::TriggerInput) || rewired(Word::StageRowInForce) || rewired(Word::RowCutMode))
        takeDetectionCount();
}

// Where the clamp is left permitted until late in the cycle, by the pre-cut or by cutting it only on an alarm, the
// machine is timed to close after the mould's verdict. A commit may bring that verdict later, with a longer delay or a
// delay that starts only now, so the clamp is cut at once until the verdict comes. So is it, and the ejector that is
// left to the product's verdict, in a cycle whose opening the commit came in.
void DetectionCycle::takeCommitUnderLateCut()
{
    if (*gpWPara == m_record)
        return;
    m_record = *gpWPara;
    m_triggers.takeCommitDuringOpening();
    const bool lateCut = isOn(Word::PreCut) || isOn(Word::CutClampOnlyOnAlarm);
    if (lateCut && !isOn(Word::PulseMode) && !gpWPara->isMultiDetection() && m_state.run == RunState::Running &&
        m_progress.pending[mouldSlot])
        m_outputs.prohibitClamping();
}

// A commit that leaves one side of the mould in use turns the monitor to it. A cycle under way keeps the side that it
// began with: its product and its mould are still that side's, and the other side's detections would pass a part of
// the wrong side. It turns at the next cycle start, if its verdicts are not over before.
void DetectionCycle::takeSideInUse()
{
    const bool underWay = m_state.run != RunState::Stopped && (awaitsVerdicts() || m_state.inAlarm());
    if (!underWay)
        m_triggers.takeSideInUse();
}

// A mould that waits for the ejector's return or a side's signal when a commit ends semi-automatic operation or the
// Two-color function would wait for an edge that has gone by: its delay now starts with the cycle. It starts once no
// other runs.
void DetectionCycle::takeMouldTrigger()
{
    const bool withCycle = mouldStartsWithCycle();
    if (withCycle != std::exchange(m_mouldStartsWithCycle, withCycle) && withCycle)
        m_mouldTriggerGone = !gpWPara->isMultiDetection();
}

void DetectionCycle::serveMachine()
{
    const bool clampRevoked = std::exchange(m_clampRevoked, false);
    if (m_state.inAlarm())
        serveAlarm();
    else if (m_state.run == RunState::Stopped)
        serveStopped(clampRevoked);
    else if (m_progress.recheckDue)
        ReCheck();
    else
        return serveInputs(clampRevoked);

    // The machine is held, so no new cycle is to be expected.
    m_triggers.stopInputTimeout();
}

void DetectionCycle::serveAlarm()
{
    if (!m_triggers.readInputsInAlarm())
        return;
    m_inspector.clearReleaseMarks();
    emit m_parts.events.redetectionRequested();
}

void DetectionCycle::serveStopped(bool clampRevoked)
{
    // The loss has taken away what the stop left the machine.
    if (clampRevoked && !isOn(Word::CutClampWhenStopped))
        m_outputs.permitClamping();
    if (m_triggers.readInputsWhileStopped())
        m_productUnjudged = !gpWPara->isMultiDetection();
}

void DetectionCycle::serveInputs(bool clampRevoked)
{
    if (m_triggers.doorTriggers())
        runForDoor();
    if (m_state.run == RunState::Stopped)
        return;

    // The inputs are read once no delay runs and no judgement waits for fresh frames, but the machine's edges are taken
    // meanwhile: a pulse that ends in a delay, such as the ejector's return, a side's signal or a chain's stage, would
    // be lost.
    const bool ejectorRevoked = std::exchange(m_ejectorRevoked, false);
    const bool counting = m_parts.countdowns.anyRunning() || m_inspector.fresh().isWaiting();
    if (const std::optional<int> slot = std::exchange(m_snapshotRequest, std::nullopt))
        runSnapshot(*slot);
    const bool triggerGone = !counting && std::exchange(m_mouldTriggerGone, false);
    if (!counting) {
        if (triggerGone)
            m_progress.mouldOverdue = m_progress.mouldOverdue || m_progress.pending[mouldSlot];
        m_triggers.readInputs();
    } else {
        m_triggers.watchInputs();
    }
    // Once the inputs are read: a mould that has opened during a camera loss holds a product that nobody has seen, and
    // its cycle has started, or is about to. While a delay runs the loss has kept the mould from closing.
    if (!m_triggers.awaitsCycleStart())
        m_outputs.giveBackWhatTheLossTook();
    if (!counting && clampAwaitsNoVerdict(clampRevoked))
        judgeAgain(lastSlot(), triggerGone);
    else if (!counting && ejectorAwaitsNoVerdict(ejectorRevoked))
        judgeAgain(productSlot);
}

void DetectionCycle::runForDoor()
{
    for (CameraStation* station : m_inspector.stations()) {
        for (const Side side : {Side::A, Side::B}) {
            const int detection = detectionOf(mouldSlot, side);
            station->releaseMarks[detection] = false;
            m_state.image[station->slot()][detection] = ImageState::New;
        }
    }
    m_progress.triggeredAt[lastSlot()] = m_parts.clock.now();
    m_state.doorRedetection = true;
    TimerUp(lastSlot());
    m_state.doorRedetection = false;
}

// Whether the machine stands with the mould open and its clamp cut by something other than a verdict, with none to
// come: a loss or a commit has taken the permission back, a start of the detection has cut it, or the clamp's window
// has run out while the machine could not close. The mould is judged again, once the door is shut, rather than left
// so.
bool DetectionCycle::clampAwaitsNoVerdict(bool clampRevoked) const
{
    const bool windowLost = m_outputs.isWindowLost(Output::Clamp) && !doorIsOpen();
    return (clampRevoked || windowLost) && awaitsNoVerdict(lastSlot());
}

// The same for the ejector, and the product; in a chain, the first stage's window.
bool DetectionCycle::ejectorAwaitsNoVerdict(bool ejectorRevoked) const
{
    const bool windowLost = gpWPara->isMultiDetection() ? m_parts.chain.lostFirstWindow(m_outputs)
                                                        : m_outputs.isWindowLost(Output::Ejector);
    return (ejectorRevoked || (windowLost && !doorIsOpen())) && awaitsNoVerdict(productSlot);
}

bool DetectionCycle::doorIsOpen()
{
    return gpControlIO->IOState(ControlPort::Direction::In, Input::SafetyDoor);
}

// Whether verdicts of this cycle are still to come. In pulse mode the machine would take the pulse of a snapshot for
// that of one of them, and then that one for the next step's.
bool DetectionCycle::awaitsVerdicts() const
{
    const PerDetection<bool>& pending = m_progress.pending;
    return m_parts.countdowns.anyRunning() || std::find(pending.begin(), pending.end(), true) != pending.end();
}

// Whether the mould is open with no verdict of the slot to come: no new cycle is going to start.
bool DetectionCycle::awaitsNoVerdict(int slot) const
{
    return m_state.run == RunState::Running && isSlotEnabled(slot) && !m_progress.pending[slot] &&
           !m_parts.countdowns.anyRunning() && m_triggers.mouldIsOpen() && !m_triggers.awaitsCycleStart();
}

// A mould whose trigger went by while the detection was stopped may still be emptying: under a timed clamp cut it is
// judged after its delay, as in any cycle, so that the clamp's window opens when the machine expects it. A pulse is
// not missed for coming early. A table may have turned meanwhile: the side judged is the one that it shows.
void DetectionCycle::judgeAgain(int slot, bool afterItsDelay)
{
    m_triggers.takeSideOfTable();
    m_outputs.forgetLostWindow(slot == productSlot ? Output::Ejector : Output::Clamp);
    const int detection = detectionOf(slot, m_state.side);
    for (const CameraStation* station : m_inspector.stations())
        m_state.image[station->slot()][detection] = ImageState::New;
    m_progress.triggeredAt[slot] = m_parts.clock.now();
    const int delay = gpWPara->value(Word::Delay + slot);
    if (!afterItsDelay || delay <= 0 || gpWPara->isMultiDetection() || isOn(Word::PulseMode))
        return TimerUp(slot);
    m_progress.pending[slot] = true;
    m_parts.countdowns.start(slot, delay);
    m_state.phase = CyclePhase::Detecting;
    emit m_parts.events.stateChanged();
}

void DetectionCycle::runSnapshot(int slot)
{
    const bool chained = gpWPara->isMultiDetection();
    const DetectionChain& chain = m_parts.chain;
    const bool outOfTurn = m_parts.countdowns.anyRunning() || (slot != chain.step() && !chain.isAtLastStage());
    if (!isSlotEnabled(slot) || (chained && outOfTurn))
        return;

    m_progress.manualSnapshot = true;
    m_triggers.measureCycleTime();
    if (slot == productSlot)
        m_progress.failedCavities.reset();
    m_progress.budget = {};
    m_progress.triggeredAt[slot] = m_parts.clock.now();
    // A slot whose delay runs is only advanced by a tick. A look of the operator's own: a slot that waits for its
    // trigger is judged when it comes, as the machine expects.
    m_snapshotJudged = !m_parts.countdowns.isRunning(slot);
    const bool awaitsTrigger = !chained && m_progress.pending[slot] && m_snapshotJudged;
    TimerUp(slot, [this, chained, slot, awaitsTrigger] {
        m_snapshotJudged = false;
        // Also through the alarm that the look raises: its release is no verdict of the slot's turn, whose window would
        // open while the machine is still to get there.
        m_progress.pending[slot] = m_progress.pending[slot] || awaitsTrigger;
        if (!m_state.inAlarm())
            return;
        if (chained)
            m_outputs.prohibitStage(m_state.currentDetection);
        else
            m_outputs.prohibitClamping();
    });
}

void DetectionCycle::TimerUp(int slot, const std::function<void()>& then)
{
    if (isPreCutDue(slot, m_parts.countdowns.tenthsLeft(slot))) {
        m_outputs.prohibitClamping();
        m_outputs.handOver();
    }
    if (!m_parts.countdowns.advance(slot)) {
        emit m_parts.events.countdownTicked();
        return;
    }

    judge(m_inspector.stations(), {m_progress.triggeredAt[slot]}, [this, slot, then] {
        const bool judged = m_state.run != RunState::Sampling;
        const bool ok = inspectAndDecide(slot);
        m_state.phase = CyclePhase::Detected;
        if (judged && ok && updatesTemplates(slot))
            updateMouldTemplates();
        if (then)
            then();
    });
    if (m_inspector.fresh().isWaiting())
        holdForLateVerdict(slot);
}

// The options that leave the clamp or the ejector permitted until a verdict cuts them count on that verdict at the end
// of the delay, before the machine goes on. One that waits for a camera comes later, so what its NG would cut is cut
// meanwhile, and its OK gives it back.
void DetectionCycle::holdForLateVerdict(int slot)
{
    if (gpWPara->isMultiDetection() || isOn(Word::PulseMode))
        return;
    if (slot == mouldSlot && isOn(Word::CutClampOnlyOnAlarm))
        m_outputs.prohibitClamping();
    else if (slot == productSlot && leavesEjectorToVerdict())
        m_outputs.holdEjectionForVerdict();
    m_outputs.handOver();
}

// Only the mould has a budget. The current detection may be the product's by now, if its delay has ended in between.
void DetectionCycle::ReCheck()
{
    m_progress.recheckDue = false;
    int& budget = m_progress.budget[mouldSlot];
    budget = std::max(budget - 1, 0);
    if (budget == 0 || !isOn(Word::PreCut)) {
        m_outputs.prohibitClamping();
        m_outputs.handOver();
    }
    judge(m_inspector.stations(), redetection(), [this] { inspectAndDecide(mouldSlot); });
}

void DetectionCycle::judge(const Stations& stations, const FreshnessDemand& demand,
                           const std::function<void()>& judgement)
{
    // While templates are sampled, every frame passes without being looked at.
    const Stations judged = m_state.run == RunState::Sampling ? Stations() : stations;
    // It may wait for a pass in which the door's edge has been forgotten.
    const bool door = m_state.doorRedetection;
    m_inspector.fresh().judge(judged, demand, [this, door, judgement] {
        const bool outer = std::exchange(m_state.doorRedetection, door);
        judgement();
        m_state.doorRedetection = outer;
    });
}

// The frame that failed, or any before it, is not looked at again.
FreshnessDemand DetectionCycle::redetection() const
{
    return {m_parts.clock.now(), /*newerThanJudged*/ true};
}

bool DetectionCycle::inspectAndDecide(int slot)
{
    RunAlgorithm(detectionOf(slot, m_state.side), m_inspector.stations());
    const bool ok = m_inspector.allOk();
    // A mould that has opened behind a debounce time has all of its verdicts to come, though its cycle has not begun.
    const bool verdictsToCome = awaitsVerdicts() || m_triggers.awaitsCycleStart();
    m_progress.snapshotUnpulsed = m_snapshotJudged && isOn(Word::PulseMode) && verdictsToCome;
    m_decision.CheckNG();
    m_progress.snapshotUnpulsed = false;
    if (m_progress.budget[slot] == 0)
        CLS_NETMN::instance().sndDetectOnceInfo(ok);
    return ok;
}

void DetectionCycle::RunAlgorithm(int detection, const Stations& stations)
{
    m_state.currentDetection = detection;
    m_progress.pending[slotOf(detection)] = false;

    if (m_state.run == RunState::Sampling) {
        if (m_inspector.sample(detection, stations))
            finishSampling();
        return;
    }

    // A machine that is back before the result display has ended must not be judged by the models from before sampling.
    if (gisReTrain)
        m_decision.runDeferredTraining();
    m_inspector.inspect(detection, stations);
    keepRecentNgFrames(detection);
}

void DetectionCycle::keepRecentNgFrames(int detection)
{
    if (m_progress.budget[slotOf(detection)] > 0)
        return;
    for (CameraStation* station : m_inspector.stations()) {
        if (!station->data().ok && m_state.image[station->slot()][detection] == ImageState::New)
            station->keepRecentNg(detection);
    }
}

void DetectionCycle::finishSampling()
{
    m_decision.StartDetect();
    if (!isOn(Word::PulseMode))
        m_outputs.prohibitClamping();
    m_outputs.handOver();
    m_state.run = RunState::Sampling;

    // Before the login is asked for: the cycle goes on behind its box.
    gFromTrain = true;
    if (m_parts.host.CheckArea())
        return;
    gFromTrain = false;
    // Nobody is going to draw regions, so the new templates serve with the old ones.
    m_inspector.trainEnabledDetections();
    m_state.run = RunState::Running;
}

void DetectionCycle::updateMouldTemplates()
{
    gisReShape = true;
    for (CameraStation* station : m_inspector.stations())
        station->SaveReTrainImage(mouldDetection);
}

void DetectionCycle::markReleased(const CameraStation& station, ImageState way)
{
    ImageState& image = m_state.image[station.slot()][m_state.currentDetection];
    if (image == ImageState::NgHeld)
        image = way;
}
