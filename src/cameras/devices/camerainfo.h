// What discovery knows of a camera before it is opened.
#pragma once

#include <QString>

enum class CameraType {
    Simulated = 0,
    Galaxy = 4,
    Ids = 5,
    MindVision = 6,
    Mvs = 7,
    Network = 8,
    Video4Linux = 9,
    OpenCv = 12,
};

struct cameraInfo {
    int index = 0; // Within its family's device list.
    CameraType type = CameraType::Simulated;
    QString serialNumber = {}; // Empty for Video4Linux and OpenCV devices.
    QString address = {};      // Network cameras only.
};

struct cameraTypeInfo {
    CameraType type = CameraType::Simulated;
    int count = 0;
};
