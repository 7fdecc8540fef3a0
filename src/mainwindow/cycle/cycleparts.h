// What the triggers, the inspection runs and the decision of the detection cycle work on together.
#pragma once

#include "core/monitorstate.h"
#include "mainwindow/cycle/countdowns.h"
#include "mainwindow/cycle/cycleevents.h"
#include "mainwindow/cycle/detectionchain.h"
#include "mainwindow/cycle/inspector.h"
#include "mainwindow/cycle/machineoutputs.h"

class OperationLog;

// How far the machine's current cycle has come.
struct CycleProgress {
    PerDetection<bool> pending{};                          // Per slot: it is still to be inspected.
    PerDetection<int> budget{};                            // Per slot: the automatic re-detections that are left.
    PerDetection<std::chrono::milliseconds> triggeredAt{}; // Per slot: when the edge that started its delay was seen.
    Cavities failedCavities;
    bool recheckDue = false;       // An NG of the mould was decided with budget left.
    bool manualSnapshot = false;   // The operator started the detection that runs.
    bool snapshotUnpulsed = false; // The verdict that is being decided, a snapshot's, gives no pulse.
    bool mouldOverdue = false;     // An alarm of the product cancelled the mould's delay, which is to start again.
    std::bitset<Input::Count> heldEdges; // Taken by an alarm while this cycle still waited for them.
    bool openedInAlarm = false;          // One of them opens the mould anew, on a cycle that no verdict has seen.
};

struct CycleParts {
    CycleParts(CycleState& state, Stations stations, CycleClock& clock, CycleHost& host, OperationLog& log,
               const Countdowns::Tick& tick)
        : state(state),
          clock(clock),
          host(host),
          log(log),
          outputs(state, clock),
          countdowns(state, clock, tick),
          inspector(std::move(stations), state, events, clock, log)
    {
    }

    CycleState& state;
    CycleClock& clock;
    CycleHost& host;
    OperationLog& log;
    CycleEvents events;
    MachineOutputs outputs;
    Countdowns countdowns;
    Inspector inspector;
    DetectionChain chain;
    CycleProgress progress;
};
