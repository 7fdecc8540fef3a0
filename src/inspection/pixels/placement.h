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
// A turn goes the way of a padded canvas: the shift moves the picture on a canvas whose sides are 1.414 times its
// longer side, and whatever leaves that canvas is lost, even where the turn would bring it back.
void drawPlaced(const cv::Mat& source, const Placement& placement, cv::Rect area, cv::Mat& output);

// The share of the pixels of that area of the moved picture that show black fill rather than the source, or a blend
// of the two. Only the non-zero pixels of `counted`, which has the area's size, count; an empty one counts them all.
double shareBroughtIn(cv::Size source, const Placement& placement, cv::Rect area, const cv::Mat& counted);
