// Decides whether a camera that fell silent is lost, and brings the cameras back afterwards. GUI thread only.
#pragma once

#include "cameras/devices/camera.h"

#include <QObject>

struct MonitorState;

extern bool gisLost; // No detection may run while this is set.
extern int gLost;    // Losses since the counter was last reset.

class LossWatch : public QObject {
    Q_OBJECT

public:
    // Starts without a loss. The cameras must outlive the watch.
    LossWatch(Cameras cameras, OperationLog& log, const MonitorState& state, QObject* parent = nullptr);

    // For a camera that has stopped delivering. If its family is a camera short, or it runs free and has been silent
    // for seconds, this sets gisLost, prohibits clamping through gpControlIO unless detection is stopped, logs the
    // loss and closes the camera.
    void CameraCheck(int slot);

    // One attempt to end the loss, to be repeated while gisLost is set. The loss lasts until every camera is open
    // and has a fresh frame waiting, so the attempt that reopens a camera is seldom the last.
    void CameraRestart();

signals:
    // The station's result is to become NG, and the operator is to be told that the camera is unavailable.
    void cameraLost(int slot);
    // After each attempt: the frame-rate watch is to begin a new second and forget the silent ones.
    void restartAttempted();
    // The loss is over, and the message can go.
    void camerasRestarted();

private:
    bool recountFamilies();
    void reopenSilentCameras();

    Cameras m_cameras;
    OperationLog& m_log;
    const MonitorState& m_state;
};
