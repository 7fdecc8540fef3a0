// The watch for a finger that stays on the screen, which leads to the touch calibration.
#pragma once

#include <functional>

// For a screen that runs a modal dialog: the press that opened it must not count as a long one.
void cancelLongPress();

// The application object says here how that is done.
void setLongPressCanceller(std::function<void()> canceller);
