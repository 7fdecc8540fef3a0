/*
 * Defines the monitor's globals: editor closed, counters at zero.
 */
#include "core/monitorstate.h"

ImageSource gSource = ImageSource::EditorClosed;
QString gTempTime;
PerCamera<int> gAllNum{};
PerCamera<int> gFailNum{};
