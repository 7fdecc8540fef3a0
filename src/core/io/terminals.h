// The IO board's inputs and outputs. They are counted from 0 here; their terminals are numbered from 1.
#pragma once

#include "core/capacity.h"

// Plain enumerations, since the Multi-detection function picks inputs and outputs by number.
namespace Input {
enum : int {
    MouldOpen = 0,
    SafetyDoor = 1,
    EjectorBack = 2,
    Spare = 3,
    Count = 9,

    // As the Two-color and Turntable functions wire them.
    LeftMould = 2,
    RightMould = 3,
    ShiftLeft = 0,
    ShiftRight = 3,
};
} // namespace Input

namespace Output {
enum : int {
    Clamp = 0,   // On prohibits clamping.
    Ejector = 1, // On prohibits ejection.
    Alarm = 2,
    Reserve = 3,
    FirstCavity = 4,
    Count = 9,
};
} // namespace Output

// Multi-detection: the input terminals offered as triggers, and the output terminal of each stage. The last stage of
// a chain always takes the last entry, the clamp.
constexpr PerDetection<int> TriginNo{1, 3, 4, 5, 6, 7, 8, 9};
constexpr PerDetection<int> OutputNo{2, 4, 5, 6, 7, 8, 9, 1};
