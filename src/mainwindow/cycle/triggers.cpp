#include "mainwindow/cycle/triggers.h"

#include "core/io/controlport.h"
#include "core/operationlog.h"
#include "core/texts.h"
#include "mainwindow/cycle/cyclerules.h"

#include <algorithm>
#include <numeric>
#include <utility>

namespace {

bool isFunction(SystemFunction function)
{
    return gpWPara->function() == function;
}

// The side of a two-sided mould that this input announces, whether or not that side is in use.
std::optional<Side> sideOf(int input)
{
    if (!gpWPara->isTwoSided())
        return std::nullopt;
    const bool turntable = isFunction(SystemFunction::Turntable);
    if (input == (turntable ? Input::ShiftLeft : Input::LeftMould))
        return Side::A;
    if (input == (turntable ? Input::ShiftRight : Input::RightMould))
        return Side::B;
    return std::nullopt;
}

std::optional<Side> usedSideOf(int input)
{
    const std::optional<Side> side = sideOf(input);
    return side && gpWPara->usesSide(*side) ? side : std::nullopt;
}

bool startsCycle(int input)
{
    return isFunction(SystemFunction::Turntable) ? usedSideOf(input).has_value() : input == Input::MouldOpen;
}

bool rearmsMould(int input)
{
    if (isFunction(SystemFunction::TwoColor))
        return usedSideOf(input).has_value();
    return input == Input::EjectorBack && (isFunction(SystemFunction::Turntable) || isOn(Word::SemiAutomatic));
}

bool triggers(int input, int slot)
{
    const int trigger = gpWPara->value(Word::TriggerInput + slot);
    return trigger == input || (trigger == eitherSideTrigger && sideOf(input));
}

// Both delays then start with the same edge, and the mould's counts from the end of the product's.
bool followsProductDelay(int slot)
{
    return slot != productSlot && !gpWPara->isTwoSided() && !isOn(Word::SemiAutomatic) && isOn(Word::ProductDetection);
}

} // namespace

Triggers::Triggers(CycleParts& parts, std::function<void(int)> runSlot)
    : m_parts(parts),
      m_state(parts.state),
      m_progress(parts.progress),
      m_runSlot(std::move(runSlot)),
      m_inputs(parts.clock),
      m_inputTimeout(parts.clock.makeTimer(CycleClock::Firing::Once, [this] { InCheck(); })),
      m_epoch(parts.clock.now())
{
}

void Triggers::readInputs()
{
    if (std::exchange(m_progress.mouldOverdue, false) && m_progress.pending[mouldSlot]) {
        m_firedAt = m_parts.clock.now();
        startDelay(mouldSlot, gpWPara->value(Word::Delay + mouldSlot));
    }

    for (const int input : inOrderOfEdges()) {
        if (m_state.run == RunState::Stopped)
            return;
        const bool edge = m_inputs.hasFired(input);
        m_firesLate = firesFromAlarm(input);
        m_followsOn = !edge && !m_firesLate && followsInChain(input);
        const bool fired = m_firesLate || edge || m_followsOn;
        m_firedAt = edge ? m_inputs.edgeSeenAt(input) : m_parts.clock.now();
        if (fired && (gpWPara->isMultiDetection() ? handleInChain(input) : handle(input)) == Reading::Stop)
            return;
    }
}

// Edges that have waited together, through a delay, a camera loss or an alarm, are handled in the order in which they
// came: a table that has turned and been started meanwhile has its cycle begun before the start key goes on with it.
// Those of this pass come last. The stages of a chain are taken in the order of their inputs, each pass as far as the
// chain has come.
std::array<int, Input::Count> Triggers::inOrderOfEdges() const
{
    std::array<int, Input::Count> inputs{};
    std::iota(inputs.begin(), inputs.end(), 0);
    if (gpWPara->isMultiDetection())
        return inputs;
    const auto seenAt = [this](int input) {
        if (m_progress.heldEdges[input])
            return m_heldEdgeSeenAt[input];
        return m_inputs.firingSeenAt(input).value_or(std::chrono::milliseconds::max());
    };
    std::stable_sort(inputs.begin(), inputs.end(), [&](int one, int other) { return seenAt(one) < seenAt(other); });
    return inputs;
}

// The stage after one with the same trigger is timed from that one's verdict, not from a movement of the machine,
// which can't have moved on while the safety door is open: then it waits until the door is shut. If the first stage's
// window has run out meanwhile, it waits for that stage to be judged again.
bool Triggers::followsInChain(int input) const
{
    const bool doorOpen = gpControlIO->IOState(ControlPort::Direction::In, Input::SafetyDoor);
    const DetectionChain& chain = m_parts.chain;
    return chain.nextInput() == input && !doorOpen && !chain.lostFirstWindow(m_parts.outputs);
}

bool Triggers::readInputsInAlarm()
{
    // Also what the machine did while the judgement that raised the alarm waited for a camera, which was to be handled
    // after it.
    const Edges edges = takeEdgesWhileHeld();
    keepEdgesThatTheCycleAwaits(edges);
    // The mould has opened anew, on a product or a chain's stages that no verdict is going to let go.
    bool opened = false;
    for (int input = 0; input < static_cast<int>(edges.size()); ++input) {
        const bool opening = edges[input] && startsCycle(input);
        opened = opened || opening;
        m_progress.openedInAlarm = m_progress.openedInAlarm || (opening && m_progress.heldEdges[input]);
    }
    if (opened)
        m_parts.outputs.holdForUnseenCycle();
    const bool ejectedByHand =
        isOn(Word::SemiAutomatic) && m_state.currentDetection != productDetection && edges[Input::EjectorBack];
    if (!edges[Input::SafetyDoor] && !ejectedByHand)
        return false;
    takeSideOfTable();
    return true;
}

void Triggers::takeSideOfTable()
{
    const bool left = gpControlIO->IOState(ControlPort::Direction::In, Input::ShiftLeft);
    const bool right = gpControlIO->IOState(ControlPort::Direction::In, Input::ShiftRight);
    if (isFunction(SystemFunction::Turntable) && left != right)
        m_state.side = usedSideOf(left ? Input::ShiftLeft : Input::ShiftRight).value_or(m_state.side);
}

bool Triggers::readInputsWhileStopped()
{
    const Edges edges = takeEdgesWhileHeld();
    for (const int input : {Input::LeftMould, Input::RightMould}) {
        if (isFunction(SystemFunction::TwoColor) && edges[input])
            m_state.side = usedSideOf(input).value_or(m_state.side);
    }
    bool opened = false;
    for (int input = 0; input < Input::Count; ++input)
        opened = opened || (edges[input] && startsCycle(input));
    return opened;
}

void Triggers::beginOpenCycleAgain()
{
    for (int input = 0; input < Input::Count; ++input) {
        if (startsCycle(input) && gpControlIO->IOState(ControlPort::Direction::In, input)) {
            m_progress.heldEdges.set(input);
            return;
        }
    }
}

bool Triggers::doorTriggers()
{
    if (!isOn(Word::DoorTriggersDetection))
        return false;
    const bool overdue = std::exchange(m_progress.mouldOverdue, false);
    return gpControlIO->IOInTrigger(Input::SafetyDoor) || overdue;
}

bool Triggers::mouldIsOpen() const
{
    const auto isActive = [](int input) { return gpControlIO->IOState(ControlPort::Direction::In, input); };
    if (isFunction(SystemFunction::Turntable))
        return isActive(Input::ShiftLeft) || isActive(Input::ShiftRight);
    return isActive(Input::MouldOpen);
}

bool Triggers::awaitsCycleStart() const
{
    for (int input = 0; input < Input::Count; ++input) {
        if (startsCycle(input) && m_inputs.isPending(input))
            return true;
    }
    return false;
}

void Triggers::measureCycleTime()
{
    const Tenths now = std::chrono::duration_cast<Tenths>(m_parts.clock.now() - m_epoch);
    m_state.cycleTime = (now - std::exchange(m_lastCycleStart, now)).count();
}

void Triggers::announceCycleStart()
{
    if (std::exchange(m_startUnannounced, false))
        emit m_parts.events.cycleStarted(m_state.cycleTime);
}

Triggers::Edges Triggers::takeEdgesWhileHeld()
{
    Edges edges;
    // A chain's later stages may have any of the inputs.
    for (int input = 0; input < Input::Count; ++input) {
        const bool pending = m_inputs.isPending(input);
        edges[input] = gpControlIO->IOInTrigger(input) || pending;
        if (edges[input] && !m_progress.heldEdges[input])
            m_heldEdgeSeenAt[input] = pending ? m_inputs.edgeSeenAt(input) : m_parts.clock.now();
    }
    m_inputs.forget();
    return edges;
}

// The machine goes on while the alarm holds: a mould may open after a snapshot's alarm, a table may turn and bring the
// other side, and the mould's own signal may come during the product's alarm, or after such an opening. Without these
// edges the cycle would wait for good once the alarm is released, with a product and a mould that nobody has seen.
void Triggers::keepEdgesThatTheCycleAwaits(const Edges& edges)
{
    if (gpWPara->isMultiDetection())
        return keepEdgesThatTheChainAwaits(edges);
    const int inputs = static_cast<int>(edges.size());
    bool opened = false;
    for (int input = 0; input < inputs; ++input) {
        if (edges[input] && startsCycle(input))
            m_progress.heldEdges.set(input);
        opened = opened || (m_progress.heldEdges[input] && startsCycle(input));
    }
    const bool productAlarm = slotOf(m_state.currentDetection) == productSlot && m_progress.pending[mouldSlot];
    for (int input = 0; input < inputs; ++input) {
        const bool startsMould = rearmsMould(input) || triggers(input, mouldSlot) || signalsSideOfCycle(input);
        if (edges[input] && startsMould && !startsCycle(input) && (productAlarm || opened))
            m_progress.heldEdges.set(input);
    }
}

// The machine moves on to the stages after the one that holds the alarm, and signals them. A mould that the setter has
// closed and opened again while the last stage held the alarm begins a cycle after the release.
void Triggers::keepEdgesThatTheChainAwaits(const Edges& edges)
{
    const bool lastStageHeld = m_state.currentDetection == lastSlot();
    for (int input = 0; input < static_cast<int>(edges.size()); ++input) {
        const bool awaited = startsCycle(input) ? lastStageHeld : chainAwaitsLater(input);
        if (edges[input] && awaited)
            m_progress.heldEdges.set(input);
    }
}

bool Triggers::chainAwaitsLater(int input) const
{
    for (int stage = m_parts.chain.step() + 1; stage < gDNum; ++stage) {
        if (m_progress.pending[stage] && triggers(input, stage))
            return true;
    }
    return false;
}

// The machine finishes the cycle under way on the side that it began with, and signals that side once it has turned
// to it, also when a commit has left only the other side in use since: the mould waits for that signal.
bool Triggers::signalsSideOfCycle(int input) const
{
    return isFunction(SystemFunction::TwoColor) && m_progress.pending[mouldSlot] && sideOf(input) == m_state.side;
}

// A mould that has closed again meanwhile has no cycle to start.
bool Triggers::firesFromAlarm(int input)
{
    if (!m_progress.heldEdges[input])
        return false;
    m_progress.heldEdges.reset(input);
    if (startsCycle(input))
        m_progress.openedInAlarm = false;
    return !startsCycle(input) || gpControlIO->IOState(ControlPort::Direction::In, input);
}

Triggers::Reading Triggers::handle(int input)
{
    if (startsCycle(input)) {
        startCycle();
        if (isFunction(SystemFunction::Turntable))
            m_state.side = *sideOf(input);
    } else if (m_progress.pending[mouldSlot] && (rearmsMould(input) || signalsSideOfCycle(input))) {
        rearmMould(input);
    } else if (isFunction(SystemFunction::TwoColor) && usedSideOf(input)) {
        // With no mould to judge, the signal still tells the side that the next product comes from, as it does while
        // the detection is stopped.
        m_state.side = *usedSideOf(input);
    }
    return m_progress.pending[mouldSlot] ? startDelays(input) : Reading::GoOn;
}

Triggers::Reading Triggers::handleInChain(int input)
{
    DetectionChain& chain = m_parts.chain;
    if (input == Input::MouldOpen && !chain.nextInput() && !m_progress.pending[lastSlot()])
        startCycle();
    // The machine can signal a stage before the monitor has come to it, when the stage before has to wait for the
    // safety door or for its own delay. Its edge is handled once the chain has come that far.
    if (!chain.accepts(input) && chainAwaitsLater(input)) {
        m_progress.heldEdges.set(input);
        return Reading::GoOn;
    }
    if (!chain.accepts(input))
        return Reading::Stop;

    chain.clearNextInput();
    if (!m_progress.pending[lastSlot()] || input > gDNum)
        return Reading::GoOn;

    chain.advance(input, m_parts.outputs);
    m_parts.outputs.handOver();
    for (int stage = 0; stage < gDNum; ++stage) {
        if (m_progress.pending[stage] && !m_parts.countdowns.isRunning(stage) && triggers(input, stage)) {
            chain.setStep(stage);
            return startDelay(stage, gpWPara->value(Word::Delay + stage)) ? Reading::Stop : Reading::GoOn;
        }
    }
    return Reading::GoOn;
}

// A slot that the cycle awaits is judged on the cycle's side, also when a commit has left that side out of use since.
Triggers::Reading Triggers::startDelays(int input)
{
    for (int slot = 0; slot < slotCount(); ++slot) {
        const bool enabled = m_progress.pending[slot] || gpWPara->isEnabled(detectionOf(slot, m_state.side));
        const bool triggered = triggers(input, slot) || (slot == mouldSlot && signalsSideOfCycle(input));
        if (!enabled || m_parts.countdowns.isRunning(slot) || !triggered)
            continue;
        startDelay(slot, gpWPara->value(Word::Delay + slot) + (followsProductDelay(slot) ? m_lastDelay : 0));
        if (m_state.run == RunState::Stopped)
            return Reading::Stop;
    }
    return Reading::GoOn;
}

bool Triggers::startDelay(int slot, int tenths)
{
    m_lastDelay = tenths;
    // A stage that follows on from the verdict before has no edge: the machine moves to it during its delay, which the
    // verdict has only just permitted, and it is in view at the end of that delay.
    m_progress.triggeredAt[slot] = m_firedAt + (m_followsOn ? Tenths(std::max(tenths, 0)) : Tenths(0));
    if (tenths <= 0) {
        m_runSlot(slot);
        return true;
    }
    m_parts.countdowns.start(slot, tenths);
    m_state.phase = CyclePhase::Detecting;
    emit m_parts.events.stateChanged();
    return false;
}

void Triggers::startCycle()
{
    measureCycleTime();
    m_startUnannounced = true;
    watchForNextCycle();

    // What the machine did after the opening, while an alarm held it, belongs to this cycle.
    const std::bitset<Input::Count> heldEdges = m_progress.heldEdges;
    m_progress = {};
    m_progress.heldEdges = heldEdges;
    gisSafeDoorOpen = false;
    takeSideInUse();
    if (!isOn(Word::PulseMode) && !gpWPara->isMultiDetection())
        m_progress.budget[mouldSlot] = gpWPara->value(Word::MouldRedetections);
    for (int slot = 0; slot < slotCount(); ++slot)
        m_progress.pending[slot] = isSlotEnabled(slot);

    m_parts.inspector.clearReleaseMarks();
    for (PerDetection<ImageState>& ofCamera : m_state.image)
        std::fill_n(ofCamera.begin(), gDNum, ImageState::New);

    m_parts.outputs.dropWaitingPulses();
    if (!isOn(Word::PulseMode) && !gpWPara->isMultiDetection())
        cutOutputsForCycle();
}

void Triggers::takeSideInUse()
{
    if (const std::optional<Side> side = gpWPara->onlySide())
        m_state.side = *side;
}

void Triggers::watchForNextCycle()
{
    if (std::exchange(m_inputTimedOut, false))
        emit m_parts.events.inputResumed();
    else if (const int seconds = gpWPara->value(Word::InputTimeout); seconds > 0)
        m_inputTimeout->start(std::chrono::seconds(seconds));
}

void Triggers::cutOutputsForCycle()
{
    MachineOutputs& outputs = m_parts.outputs;
    // A mould that opened during a camera loss or an alarm has been open for longer than the cycle knows, and the
    // machine need not wait for the product's delay to be over. Nor, for a verdict that a commit made in the opening
    // may have put later, need one that has timed this cycle by the settings before it.
    const bool timedBefore = std::exchange(m_committedWhileOpening, false);
    const bool openedUnseen = outputs.takeBlindness() || m_firesLate || timedBefore;
    outputs.beginCycle();
    if (cutsClampEarly() || timedBefore)
        outputs.prohibitClamping();
    if (m_progress.pending[productSlot]) {
        if (isOn(Word::CavityOutputs) || isOn(Word::CutEjectorOnlyOnAlarm)) {
            if (openedUnseen && leavesEjectorToVerdict())
                outputs.holdEjectionForVerdict();
            else
                outputs.permitEjection();
            outputs.clearCavities();
        } else if (controlsEjector()) {
            outputs.prohibitEjection();
        }
    }
    outputs.handOver();
}

void Triggers::rearmMould(int input)
{
    if (isFunction(SystemFunction::TwoColor))
        m_state.side = *sideOf(input);
    m_parts.inspector.clearReleaseMarks();
    if (!isOn(Word::PulseMode) && !isOn(Word::PreCut)) {
        m_parts.outputs.prohibitClamping();
        m_parts.outputs.handOver();
    }
}

void Triggers::InCheck()
{
    m_parts.outputs.prohibitClamping();
    m_parts.outputs.handOver();
    m_parts.log.InsertRecord(text(Text::NoInputSignal));
    m_inputTimedOut = true;
    emit m_parts.events.inputTimedOut();
}
