// The steps of the main window's construction that come before there is anything to see.
#pragma once

#include "core/monitorstate.h"

#include <functional>
#include <memory>
#include <vector>

class CameraStation;
struct InspectionListeners;

// An update can leave a script behind, to be run once by the new program. It is started, and left to itself.
void runPendingUpdateScript();

// One station for each camera found that opens, or else two simulated ones; sets numCamera. If the cameras are not
// those that were stored, the operator is asked whether to forget the stored ones, which may call for a restart.
std::vector<std::unique_ptr<CameraStation>> openStations(CycleState& cycle, const InspectionListeners& listeners,
                                                         const std::function<void()>& restart);
