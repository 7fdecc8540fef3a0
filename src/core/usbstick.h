// The USB stick for exports and program updates.
#pragma once

#include <QString>

// Mounts the first stick on /mnt and returns the path under which its files are found; empty without a stick.
[[nodiscard]] QString FindAU();
// Afterwards the stick may be pulled out. False if it is still mounted.
bool unmountStick();
