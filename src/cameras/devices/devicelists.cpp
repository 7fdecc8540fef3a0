/*
 * Refills the two global lists from what each library enumerates. A refill replaces the entries,
 * so a pointer that findDevice() gave out before it no longer holds.
 */
#include "cameras/devices/devicelists.h"

namespace sdk = platform::sdk;

std::vector<sdk::mindvision::DeviceInfo> gCList;
std::vector<sdk::mvs::DeviceInfo> gDevList;

int listMindVisionDevices()
{
    constexpr std::size_t limit = 12;
    gCList = sdk::mindvision::enumerateDevices(limit);
    return static_cast<int>(gCList.size());
}

int listMvsDevices()
{
    // Positions count supported devices only, so an index can be lower here than in the library's
    // own enumeration.
    gDevList.clear();
    for (const sdk::mvs::DeviceInfo& device : sdk::mvs::enumerateDevices(sdk::mvs::Transports::GigEAndUsb))
        if (isSupportedMvsDevice(device))
            gDevList.push_back(device);
    return static_cast<int>(gDevList.size());
}

bool isSupportedMvsDevice(const sdk::mvs::DeviceInfo& device)
{
    return device.manufacturer.contains("Hik") || device.manufacturer.contains("GEV");
}
