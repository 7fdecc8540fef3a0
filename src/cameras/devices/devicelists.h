// The device lists that discovery and the loss watch keep, and from which the cameras are opened. GUI thread only.
#pragma once

#include "platform/sdk/mvs.h"

// Whether an MVS device is one of ours; the library lists other makers' GigE cameras too.
bool isSupportedMvsDevice(const platform::sdk::mvs::DeviceInfo& device);
