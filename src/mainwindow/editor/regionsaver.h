// Makes the editor's changes take effect: logs them, stores them and has the cameras trained on them.
#pragma once

#include "mainwindow/cycle/inspector.h"

class OperationLog;

class RegionSaver {
public:
    RegionSaver(Stations stations, OperationLog& log) : m_stations(std::move(stations)), m_log(log) {}

    // The camera's templates have changed, so the next save trains it whether or not its regions have.
    void retrainAtNextSave(int camera) { m_retrain.set(camera); }

    // Asks first, if there is anything to save.
    void SlotSaveData();

private:
    bool askToSave();
    [[nodiscard]] bool save(CameraStation& station);
    void retrain();

    Stations m_stations;
    OperationLog& m_log;
    std::bitset<maxCameras> m_retrain;
    std::bitset<maxCameras> m_realign;
    bool m_asking = false;
};
