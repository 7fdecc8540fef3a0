// From a picture of suspect pixels (255 on 0) to the blobs that count.
#pragma once

#include <opencv2/core/mat.hpp>

#include <vector>

struct Blobs {
    int area = 0;
    int count = 0;
    std::vector<cv::Rect> boxes; // Of the first maxBlobs.
};

// The filter sizes that can be set. A larger one would wipe out any defect.
constexpr bool isFilterSize(int size)
{
    return size >= 1 && size <= 100;
}

// 255 where low < pixel <= high.
void selectGreys(const cv::Mat& image, cv::Mat& pixels, int low, int high);
void closeGaps(cv::Mat& pixels, int filterSize);
// Removes from `pixels` what is thinner than the filter and measures the rest. `origin` is added to the boxes.
Blobs filterAndMeasure(cv::Mat& pixels, int filterSize, cv::Point origin);
