// Makes the editor's changes take effect: logs them, stores them and has the cameras trained on them.
#pragma once

#include "inspection/cammersingleton.h"
#include "mainwindow/cycle/inspector.h"

#include <utility>
#include <vector>

class OperationLog;

class RegionSaver {
public:
    RegionSaver(Stations stations, OperationLog& log) : m_stations(std::move(stations)), m_log(log) {}

    // The camera's templates have changed, so the next save trains it whether or not its regions have.
    void retrainAtNextSave(int camera) { m_retrain.set(camera); }

    // Asks first, if there is anything to save.
    void SlotSaveData();

private:
    using Edits = std::vector<std::pair<CameraStation*, CammerSingleton>>;

    Edits takeEdits() const;
    bool askToSave();
    [[nodiscard]] bool save(CameraStation& station, CammerSingleton confirmed);
    void retrain();

    Stations m_stations;
    OperationLog& m_log;
    std::bitset<maxCameras> m_retrain;
    std::bitset<maxCameras> m_realign;
    bool m_asking = false;
};
