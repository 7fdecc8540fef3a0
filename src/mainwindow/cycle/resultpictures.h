// Moves the result pictures along their image states, from the decision to the alarm-image thread.
#pragma once

#include "core/monitorstate.h"
#include "mainwindow/cycle/inspector.h"

// What becomes of an NG picture in this decision.
enum class NgPicture {
    Dropped, // A re-detection follows.
    Held,    // Until the alarm is released.
    Ready,
};

// Takes, stamps or drops each camera's picture of the current detection.
void keepResultPictures(CycleState& state, const Stations& stations, NgPicture ngPicture);

// Gives all that are ready to the alarm-image thread.
void handOverResultPictures(CycleState& state, const Stations& stations);
