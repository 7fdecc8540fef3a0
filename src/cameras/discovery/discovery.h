// Finds the cameras at start-up and puts them in the order of their slots. GUI thread only.
#pragma once

#include "cameras/devices/camerainfo.h"

#include <QList>

// The bits of gUseCameraType.
enum CameraFamily : unsigned {
    GalaxyFamily = 0x01,
    IdsFamily = 0x02,
    MindVisionFamily = 0x04,
    MvsFamily = 0x08,
    NetworkFamily = 0x10,
    OpenCvFamily = 0x20,
};

constexpr unsigned panelFamilies = MindVisionFamily | MvsFamily | NetworkFamily | OpenCvFamily;

extern unsigned gUseCameraType;              // The families to search; panelFamilies unless changed.
extern QList<cameraInfo> cameraList;         // In slot order.
extern QList<cameraTypeInfo> cameraTypeList; // The families that had cameras, in the order they were searched.

// Fills both lists anew.
void CheckCameraID();

// Cameras whose serial number is stored for a slot come first, by slot; the others follow as they were found.
void sortCamera();

// For when no camera opens: appends two simulated ones to the lists and sets gisUseSimulateCamera.
void addSimulatedCameras();

// How many cameras of the type discovery found.
int getCameraTypeCount(CameraType type);
