// Once a second: counts each camera's frames, has the silent ones checked, and blinks the heartbeat lamp.
#pragma once

#include "mainwindow/cycle/cycleparts.h"

class LossWatch;

class FrameWatch {
public:
    FrameWatch(CycleParts& parts, LossWatch& lossWatch);

    // Begins a new second, and forgets the silent ones before it.
    void restart();

private:
    void SlotFPS();
    void watch(const CameraStation& station);

    CycleParts& m_parts;
    LossWatch& m_lossWatch;
    std::unique_ptr<CycleTimer> m_timer;
    PerCamera<int> m_silentSeconds{};
    bool m_heartbeat = true;
};
