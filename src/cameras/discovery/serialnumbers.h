// Remembers which camera belongs in which slot, so that the next start finds them in the same order.
#pragma once

#include "cameras/devices/camera.h"
#include "core/capacity.h"

// For each position, the slot that its camera is to get. Each stays where it is until the camera order screen says
// otherwise.
extern PerCamera<int> gCamNO;

enum class SerialNumbers { Store = 0, Clear = 1 };

// Rewrites gSerialNB and SN.db, and logs a line for each camera.
void SaveSN(SerialNumbers action, const Cameras& cameras, OperationLog& log);
