/*
 * A repeating timer drives one tick a second, which takes over waiting frames before it reads the
 * counts, so a camera is judged on what it delivered and not on how busy the passes were. While
 * gisLost is set, only the lamp and the frame rates are kept up.
 */
#include "mainwindow/cycle/framewatch.h"

#include "cameras/discovery/losswatch.h"
#include "cameras/station/camerastation.h"
#include "core/panel.h"

FrameWatch::FrameWatch(CycleParts& parts, LossWatch& lossWatch)
    : m_parts(parts),
      m_lossWatch(lossWatch),
      m_timer(parts.clock.makeTimer(CycleClock::Firing::Repeatedly, [this] { SlotFPS(); }))
{
}

void FrameWatch::restart()
{
    m_silentSeconds = {};
    m_timer->start(std::chrono::seconds(1));
}

void FrameWatch::SlotFPS()
{
    // While the detection is stopped this is true on every tick, so the lamp stays lit instead of
    // blinking.
    m_heartbeat = !m_heartbeat || m_parts.state.run == RunState::Stopped;
    LEDOnOff(Lamp::Heartbeat, m_heartbeat);

    // A pass that waits in a dialog takes no frames, and that is not the cameras' fault.
    if (!gisLost)
        m_parts.inspector.takeOverFrames();
    for (const CameraStation* station : m_parts.inspector.stations())
        watch(*station);
}

void FrameWatch::watch(const CameraStation& station)
{
    const int camera = station.slot();
    const int frames = m_parts.inspector.takeFrameCount(camera);
    m_parts.state.frameRate[camera] = frames;
    if (gisLost)
        return;

    const int toleratedSeconds = station.camera().type() == CameraType::Network ? 3 : 0;
    int& silentSeconds = m_silentSeconds[camera];
    silentSeconds = frames > 0 ? 0 : silentSeconds + 1;
    // A network camera is checked in its fourth silent second in a row (4 > 3), any other in its
    // first (1 > 0). The count then starts over, so a camera that stays silent is checked again
    // after as many seconds.
    if (silentSeconds > toleratedSeconds) {
        silentSeconds = 0;
        m_lossWatch.CameraCheck(camera);
    }
}
