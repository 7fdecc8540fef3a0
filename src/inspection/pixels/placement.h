// A movement of a picture, and the drawing of any piece of the moved picture.
#pragma once

#include <opencv2/core/mat.hpp>

// A shift, then a turn about `centre` in degrees, anticlockwise.
struct Placement {
    bool turns() const { return angle != 0; }
    bool moves() const { return turns() || shift != cv::Point(); }

    cv::Point shift;
    cv::Point centre;
    double angle = 0;
};

// Draws that area of the moved picture into `output`, in place if that has the right size and type. Where the source
// does not reach, it is black.
void drawPlaced(const cv::Mat& source, const Placement& placement, cv::Rect area, cv::Mat& output);
