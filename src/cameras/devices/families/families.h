// The device of each camera type.
#pragma once

#include "cameras/devices/cameradevice.h"

#include <memory>

std::unique_ptr<CameraDevice> makeSimulatedDevice(const DeviceContext& context);
std::unique_ptr<CameraDevice> makeGalaxyDevice(const DeviceContext& context);
std::unique_ptr<CameraDevice> makeIdsDevice(const DeviceContext& context);
std::unique_ptr<CameraDevice> makeMindVisionDevice(const DeviceContext& context);
std::unique_ptr<CameraDevice> makeMvsDevice(const DeviceContext& context);
std::unique_ptr<CameraDevice> makeNetworkDevice(const DeviceContext& context);
std::unique_ptr<CameraDevice> makeVideo4LinuxDevice(const DeviceContext& context);
std::unique_ptr<CameraDevice> makeOpenCvDevice(const DeviceContext& context);
