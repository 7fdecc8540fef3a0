// The Multi-detection function: stages that follow each other in a fixed order, each with its trigger input and the
// output that it guards. Stages of one IO row share their trigger.
#pragma once

#include "core/capacity.h"

#include <optional>

class MachineOutputs;

class DetectionChain {
public:
    DetectionChain() { rewind(); }

    // As after the last stage: the next trigger belongs to the first.
    void rewind();

    // The stage that was started last, or the one before a stage that waits for its input: -1 before the first.
    int step() const { return m_step; }
    void setStep(int stage) { m_step = stage; }
    bool isAtLastStage() const;

    // The input that counts as fired, because the next stage shares the trigger of the one that is done.
    std::optional<int> nextInput() const { return m_nextInput; }
    void continueAfterStep();
    void clearNextInput() { m_nextInput.reset(); }

    // False while the next stage waits for another input.
    bool accepts(int input) const;
    // The chain is at its first stage, whose window ran out while the safety door stood open: the machine could not
    // make its movement, and the stage is to be judged again.
    bool lostFirstWindow(const MachineOutputs& outputs) const;
    // Steps to the next stage and, on entering its IO row, cuts the outputs that the row asks for.
    void advance(int input, MachineOutputs& outputs);
    // An alarm at this stage holds the machine: the stages after it that their rows would cut are cut now, since the
    // chain does not get to them meanwhile.
    static void holdStagesAfter(int stage, MachineOutputs& outputs);
    // A cycle that the monitor does not follow, as one that begins during an alarm: no stage of it that its row would
    // cut goes on unjudged.
    static void holdEveryStage(MachineOutputs& outputs) { holdStagesAfter(-1, outputs); }
    // A monitor that is blind lets no stage go on that its row would cut: not those that it has still to judge, nor
    // those of a cycle that may begin meanwhile. The latter are given back with the cameras.
    static void holdStagesWhileBlind(const PerDetection<bool>& pending, MachineOutputs& outputs);

private:
    std::optional<int> nextTrigger() const;
    int nextOwnedStage() const;

    int m_step = 0;
    std::optional<int> m_nextInput;
};
