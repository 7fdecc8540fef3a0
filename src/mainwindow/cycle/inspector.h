// The camera stations, all together: takes over their frames, and has them inspected and trained side by side.
#pragma once

#include "core/monitorstate.h"
#include "mainwindow/cycle/freshframes.h"
#include "mainwindow/cycle/machineoutputs.h"
#include "mainwindow/cycle/workerpool.h"

#include <bitset>
#include <vector>

class CycleEvents;
class OperationLog;

class Inspector {
public:
    Inspector(Stations stations, const CycleState& state, CycleEvents& events, const CycleClock& clock,
              OperationLog& log);

    const Stations& stations() const { return m_stations; }
    // Those that the operator has not released from this detection.
    Stations unreleased(int detection) const;
    void clearReleaseMarks();

    void takeOverFrames();
    void displayNewFrames();
    // How many frames the camera has delivered since this was last asked.
    int takeFrameCount(int camera);

    // Whether the frames are fresh enough to be judged, and the judgements that wait for them.
    FreshFrames& fresh() { return m_fresh; }
    const FreshFrames& fresh() const { return m_fresh; }

    // Only the pixel work; all that can wait until the machine has its answer is left to publish(). A camera whose
    // frame is not fresh is NG in every region, and the log says so.
    void inspect(int detection, const Stations& stations);
    // In place of an inspection: the frames that are waited for become templates. True when the last one has come.
    bool sample(int detection, const Stations& stations);
    // Passes on the last inspection's log lines and reports, and displays and saves its frames.
    void publish();

    bool allOk() const;
    Cavities failedCavities(int detection) const;
    void resetResults();

    void train(int detection);
    void trainEnabledDetections();

private:
    bool awaitsTemplates() const;
    void forEach(const Stations& stations, const std::function<void(CameraStation&)>& work);

    Stations m_stations;
    const CycleState& m_state;
    CycleEvents& m_events;
    OperationLog& m_log;
    FreshFrames m_fresh;
    WorkerPool m_workers;
    PerCamera<int> m_frameCounts{};
    std::bitset<maxCameras> m_undisplayed;
    Stations m_unpublished;
};
