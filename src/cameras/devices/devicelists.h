// The device lists that discovery and the loss watch keep, and from which the cameras are opened. GUI thread only.
#pragma once

#include "cameras/devices/camerainfo.h"
#include "platform/sdk/mindvision.h"
#include "platform/sdk/mvs.h"

#include <algorithm>

extern std::vector<platform::sdk::mindvision::DeviceInfo> gCList;
extern std::vector<platform::sdk::mvs::DeviceInfo> gDevList;

// Each fills its list anew and returns the length.
int listMindVisionDevices();
int listMvsDevices();

// Whether an MVS device is one of ours; the library lists other makers' GigE cameras too.
bool isSupportedMvsDevice(const platform::sdk::mvs::DeviceInfo& device);

// A camera's entry, or null. Replugging may change a list's order, so the serial number goes first; the index finds
// a camera that has replaced ours.
template <typename DeviceInfo>
const DeviceInfo* findDevice(const std::vector<DeviceInfo>& devices, const cameraInfo& camera)
{
    const auto isSame = [&camera](const DeviceInfo& device) { return device.serialNumber == camera.serialNumber; };
    const DeviceInfo* indexed =
        static_cast<std::size_t>(camera.index) < devices.size() ? &devices[camera.index] : nullptr;
    const auto same = std::find_if(devices.begin(), devices.end(), isSame);
    return same == devices.end() || (indexed && isSame(*indexed)) ? indexed : &*same;
}
