// The device of each camera type.
#pragma once

#include "cameras/devices/cameradevice.h"

#include <functional>
#include <memory>

std::unique_ptr<CameraDevice> makeSimulatedDevice(const DeviceContext& context);
std::unique_ptr<CameraDevice> makeGalaxyDevice(const DeviceContext& context);
std::unique_ptr<CameraDevice> makeIdsDevice(const DeviceContext& context);
std::unique_ptr<CameraDevice> makeMindVisionDevice(const DeviceContext& context);
std::unique_ptr<CameraDevice> makeMvsDevice(const DeviceContext& context);
std::unique_ptr<CameraDevice> makeNetworkDevice(const DeviceContext& context);
std::unique_ptr<CameraDevice> makeVideo4LinuxDevice(const DeviceContext& context);
std::unique_ptr<CameraDevice> makeOpenCvDevice(const DeviceContext& context);

// Stands in for the device of every family, as a simulation of the cameras wants. Null restores the families.
using DeviceMaker = std::function<std::unique_ptr<CameraDevice>(const DeviceContext&)>;
void standInForDevices(DeviceMaker maker);
