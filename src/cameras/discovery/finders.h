// Asks each family which cameras it has. A family that can't be asked has none.
#pragma once

#include "cameras/devices/camerainfo.h"

#include <QList>

struct FoundCameras {
    QList<cameraInfo> cameras;
    int count = 0; // As the family reports it, which may include cameras that it could not describe.
};

FoundCameras findHikHotCamera();
FoundCameras findMerCamera();
FoundCameras findIDSCamera();
FoundCameras findHikCamera();
FoundCameras findMindCamera();
FoundCameras findAnalogCameraUseOpencv();

// Counts a family's cameras again, without repairing addresses, and brings its device list up to date.
int recountCameras(CameraType type);

// The USB cameras among the kernel's input devices.
int CheckUSBCameraNum();
