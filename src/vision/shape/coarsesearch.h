#pragma once

// Tries a model at every place and angle of a small picture, and names the poses that are worth a closer look.

#include "vision/shape/edges.h"
#include "vision/shape/pose.h"

#include <vector>

namespace vision {

// Which of the model's points a place is scored by.
enum class Probing {
    AsListed,          // the first ones, where the orientations take turns until the shorter lists run out
    EachDirectionOnce, // as many, but no orientation holds more of them than all the others together
};

// `picture` is the level that `edges` belong to, and `angleRange` is in radians either way. Only the places whose
// centre lies within `centres`, in pixels of the full picture, are tried. A place is scored in full only where the
// model's first points agree with the picture by at least `leastShare` (0..1) of what they could: a search for places
// that show most of the model needs no more. The best come first.
std::vector<Pose> searchCoarsely(const cv::Mat& picture, const EdgeLevel& edges, double angleRange,
                                 const Expectation& expectation, const cv::Rect2d& centres, double leastShare = 0,
                                 Probing probing = Probing::EachDirectionOnce);

} // namespace vision
