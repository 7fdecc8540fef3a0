#pragma once

// What lies between a scene and a real frame: a mould that never stops in quite the same place, changing light,
// sensor noise, and things left behind.

#include <opencv2/core/mat.hpp>

#include <optional>

namespace scenes {

struct Shot {
    int seed = 1;                     // of the noise and the raggedness
    double noise = 3;                 // standard deviation in grey levels
    double light = 1;                 // factor on every grey
    cv::Point2d falloff;              // share of the light lost across the width and the height; negative from the
                                      // far side, so (0.1, 0.1) loses a fifth from the top left to the bottom right
    cv::Point2d shift;                // pixels to the right and down, after the turn
    double turn = 0;                  // degrees, anticlockwise
    double ragged = 0;                // edges wander by up to this many pixels
    std::optional<cv::Point2d> pivot; // of the turn; the middle of the picture without one
};

// The 8-bit grey scene as that shot shows it. What comes into view at the border repeats the outermost pixels.
cv::Mat photograph(const cv::Mat& scene, const Shot& shot = {});

// Lays a scrap on the picture: every pixel of `place` becomes `difference` grey levels lighter (darker if negative).
// Where the picture has no room for that, as in a highlight, the scrap goes the other way.
void addScrap(cv::Mat& picture, cv::Rect place, int difference);

} // namespace scenes
