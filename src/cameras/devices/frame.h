// One picture from a camera.
#pragma once

#include <opencv2/core/mat.hpp>

#include <chrono>

struct Frame {
    using Clock = std::chrono::steady_clock;

    // CV_8UC1, or CV_8UC4 (blue, green, red, spare) in colour; continuous. The camera leaves the pixels alone for as
    // long as anyone refers to them, so a frame is kept by keeping the Mat.
    cv::Mat image;
    int brightness = 0;          // The mean of the first channel.
    Clock::time_point delivered; // When the camera handed it over.
};
