// Moves the Hikvision MVS GigE cameras that lie outside the subnet of their interface to free addresses inside it.
#pragma once

// Blocks for a second per address that it tries.
void EnsureDeviceReach();
