// From the machine's inputs to the inspections: starts the cycles, and the delay of each slot that an input triggers.
#pragma once

#include "mainwindow/cycle/cycleparts.h"
#include "mainwindow/cycle/inputreader.h"

class Triggers {
public:
    // A slot without a delay is run at once.
    Triggers(CycleParts& parts, std::function<void(int slot)> runSlot);

    void readInputs();
    // While a judgement waits for a camera, past the end of its delay: the machine goes on meanwhile, and what it does
    // is handled once the judgement is over. A pulse that ends meanwhile would be lost, or be taken for a bounce.
    void watchInputs() { m_inputs.watch(); }
    // While the alarm holds: whether the machine asks for a re-detection. All other edges are forgotten.
    bool readInputsInAlarm();
    // True if the mould has opened meanwhile.
    bool readInputsWhileStopped();
    // The mould stands open on a cycle that the monitor did not follow through: it starts with the next reading, as if
    // the mould opened then.
    void beginOpenCycleAgain();
    // Whether the safety door asks for the mould detection.
    bool doorTriggers();
    // Whether the mould stands open: on a turntable, on either side, since the table may have turned while nobody
    // followed it.
    bool mouldIsOpen() const;
    // Turns to the side that the table shows, if it shows one alone.
    void takeSideOfTable();
    // Whether the mould has opened anew, and the cycle that this begins waits for the end of a debounce time.
    bool awaitsCycleStart() const;
    // The settings have changed while the opening's debounce time ran: the machine timed that cycle by the ones before.
    void takeCommitDuringOpening() { m_committedWhileOpening = m_committedWhileOpening || awaitsCycleStart(); }

    void measureCycleTime();
    // Tells of a cycle that has started. Its record is a file, so this comes after the machine has been served.
    void announceCycleStart();
    void stopInputTimeout() { m_inputTimeout->stop(); }
    // Turns to the only side of the mould in use, if one alone is.
    void takeSideInUse();

private:
    enum class Reading { GoOn, Stop };
    using Edges = std::bitset<Input::Count>;

    std::array<int, Input::Count> inOrderOfEdges() const;
    bool followsInChain(int input) const;
    bool signalsSideOfCycle(int input) const;
    Reading handle(int input);
    Reading handleInChain(int input);
    Reading startDelays(int input);
    // True if the slot has run already.
    bool startDelay(int slot, int tenths);

    // Also a firing that a debounce time would give later, or one that has not been handled yet, belongs to the time in
    // which the machine was held.
    Edges takeEdgesWhileHeld();
    void keepEdgesThatTheCycleAwaits(const Edges& edges);
    void keepEdgesThatTheChainAwaits(const Edges& edges);
    // Whether a stage after the chain's step still waits for this input.
    bool chainAwaitsLater(int input) const;
    bool firesFromAlarm(int input);
    void startCycle();
    void watchForNextCycle();
    void cutOutputsForCycle();
    void rearmMould(int input);
    void InCheck();

    CycleParts& m_parts;
    CycleState& m_state;
    CycleProgress& m_progress;
    std::function<void(int slot)> m_runSlot;
    InputReader m_inputs;
    std::unique_ptr<CycleTimer> m_inputTimeout;
    bool m_inputTimedOut = false;
    bool m_startUnannounced = false;
    Tenths m_lastCycleStart{0};
    std::chrono::milliseconds m_epoch;
    int m_lastDelay = 0;
    std::chrono::milliseconds m_firedAt{0}; // Of the input that is being handled.
    bool m_firesLate = false;               // It fires with an edge that an alarm has held.
    bool m_committedWhileOpening = false;
    bool m_followsOn = false; // It fires for a stage that follows on from the one before.
    // When the edges that an alarm holds were seen.
    std::array<std::chrono::milliseconds, Input::Count> m_heldEdgeSeenAt{};
};
