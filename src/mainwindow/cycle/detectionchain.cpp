#include "mainwindow/cycle/detectionchain.h"

#include "mainwindow/cycle/cyclerules.h"
#include "mainwindow/cycle/machineoutputs.h"

namespace {

int triggerOf(int stage)
{
    return stage >= 0 ? gpWPara->value(Word::TriggerInput + stage) : noTrigger;
}

int rowOf(int stage)
{
    return stage >= 0 ? gpWPara->value(Word::StageRowInForce + stage) : noRow;
}

CutMode cutModeOf(int row)
{
    return static_cast<CutMode>(gpWPara->value(Word::RowCutMode + row));
}

void cutStagesFrom(int first, MachineOutputs& outputs)
{
    const int row = rowOf(first);
    if (row == noRow)
        return;
    const CutMode mode = cutModeOf(row);
    for (int stage = first; stage < gDNum; ++stage) {
        const bool selected =
            mode == CutMode::All ? rowOf(stage) != noRow : mode == CutMode::Own && rowOf(stage) == row;
        if (selected && (stage != productDetection || isOn(Word::ProductDetection)))
            outputs.prohibitStage(stage);
    }
}

bool isCutBeforeItsVerdict(int stage)
{
    return gpWPara->isEnabled(stage) && cutModeOf(rowOf(stage)) != CutMode::Nothing;
}

} // namespace

void DetectionChain::holdStagesAfter(int stage, MachineOutputs& outputs)
{
    for (int later = stage + 1; later < gDNum; ++later) {
        if (isCutBeforeItsVerdict(later))
            outputs.prohibitStage(later);
    }
}

void DetectionChain::holdStagesWhileBlind(const PerDetection<bool>& pending, MachineOutputs& outputs)
{
    for (int stage = 0; stage < gDNum; ++stage) {
        if (!isCutBeforeItsVerdict(stage))
            continue;
        if (pending[stage])
            outputs.prohibitStage(stage);
        else
            outputs.takeStageForLoss(stage);
    }
}

void DetectionChain::rewind()
{
    m_step = gDNum - 1;
    m_nextInput.reset();
}

bool DetectionChain::isAtLastStage() const
{
    return m_step == gDNum - 1;
}

void DetectionChain::continueAfterStep()
{
    const std::optional<int> next = nextTrigger();
    m_nextInput = next == triggerOf(m_step) ? next : std::nullopt;
}

bool DetectionChain::accepts(int input) const
{
    return (m_nextInput ? m_nextInput : nextTrigger()).value_or(input) == input;
}

bool DetectionChain::lostFirstWindow(const MachineOutputs& outputs) const
{
    return m_step == productDetection && outputs.isWindowLost(Output::Ejector);
}

void DetectionChain::advance(int input, MachineOutputs& outputs)
{
    const int next = nextOwnedStage();
    const bool startsOver = input == Input::MouldOpen && isAtLastStage();
    if (startsOver || rowOf(next) != rowOf(m_step))
        cutStagesFrom(next, outputs);
    // The opening of the mould starts a chain whose first stage in use may have an input of its own. Passed by, that
    // stage would never be judged, and the chain would wait for the input of the one after it.
    m_step = triggerOf(next) == input ? next : next - 1;
}

std::optional<int> DetectionChain::nextTrigger() const
{
    for (int stage = m_step + 1; stage < gDNum; ++stage) {
        if (triggerOf(stage) != noTrigger)
            return triggerOf(stage);
    }
    return std::nullopt;
}

// A stage that is not inspected, as the first one is without a product detection, is no step: the row that cuts
// is the row of the stage that comes.
int DetectionChain::nextOwnedStage() const
{
    for (int ahead = 1; ahead <= gDNum; ++ahead) {
        if (const int stage = (m_step + ahead) % gDNum; rowOf(stage) != noRow && gpWPara->isEnabled(stage))
            return stage;
    }
    return 0;
}
