// How much of everything the monitor can have.
#pragma once

#include <array>

constexpr int maxCameras = 8;
constexpr int maxDetections = 8;
constexpr int maxRegions = 50; // Per camera and detection.
constexpr int cavityOutputCount = 4;

template <typename T>
using PerCamera = std::array<T, maxCameras>;
template <typename T>
using PerDetection = std::array<T, maxDetections>;

// The two detections of the Standard and Auto-parts functions, and of side A in Two-color and Turntable.
constexpr int productDetection = 0;
constexpr int mouldDetection = 1;
