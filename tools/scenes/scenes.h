#pragma once

// Made-up things to look at, for tests, measurements and the stand-in machine.
// All are 8-bit grey and free of noise, and the same seed always gives the same picture.

#include <opencv2/core/mat.hpp>

namespace scenes {

enum class Kind {
    Steel,   // an empty mould: bright steel with cavities and pins
    Glare,   // a dim mould with burnt-out highlights
    Texture, // a fine, busy grain and nothing else
    Plain,   // a smooth surface with a few faint marks
};

constexpr Kind allKinds[] = {Kind::Steel, Kind::Glare, Kind::Texture, Kind::Plain};

const char* name(Kind kind);

cv::Mat scene(Kind kind, cv::Size size, int seed);

// A smooth random field of floats around 0 with a spread of about 1, whose features are about `grain` pixels large.
cv::Mat clouds(cv::Size size, cv::Size2d grain, cv::RNG& random);

} // namespace scenes
