#pragma once

// What the three models do alike with pictures: check them, gauge their noise and make them smaller.

#include <opencv2/core/mat.hpp>

namespace vision {

bool isGrey(const cv::Mat& picture);
bool isGrey(const cv::Mat& picture, cv::Size size);

// Whether a caller's mask can go with pictures of this size. An empty one always can.
bool maskFits(const cv::Mat& mask, cv::Size size);

// 255 where a mask that fits lets pixels count, else 0.
cv::Mat countedPixels(const cv::Mat& mask, cv::Size size);

// The sensor noise to reckon with, in grey levels.
float estimateNoise(const cv::Mat& picture);

// The means of blocks of 4 × 4 pixels, at about the speed of memory. Incomplete blocks are dropped.
cv::Mat quartered(const cv::Mat& picture);

// Half the size, smoothed so that fine patterns do not alias. Each pixel lies in the middle of 2 × 2 old ones.
cv::Mat halved(const cv::Mat& picture);

} // namespace vision
