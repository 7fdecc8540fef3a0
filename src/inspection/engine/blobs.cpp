/*
 * Selects suspect pixels by grey value, cleans them with an elliptical filter and measures what is
 * left by its outer contours. The filter works in place, so the caller's picture afterwards shows
 * what survived it.
 */
#include "inspection/engine/blobs.h"

#include "inspection/stationdata.h"

#include <opencv2/imgproc.hpp>

namespace {

void applyFilter(cv::Mat& pixels, cv::MorphTypes operation, int size)
{
    if (size > 1)
        cv::morphologyEx(pixels, pixels, operation, cv::getStructuringElement(cv::MORPH_ELLIPSE, {size, size}));
}

} // namespace

void selectGreys(const cv::Mat& image, cv::Mat& pixels, int low, int high)
{
    // inRange includes both ends: low 100 and high 200 select 101 to 200.
    cv::inRange(image, low + 1.0, high, pixels);
}

void closeGaps(cv::Mat& pixels, int filterSize)
{
    applyFilter(pixels, cv::MORPH_CLOSE, filterSize);
}

Blobs filterAndMeasure(cv::Mat& pixels, int filterSize, cv::Point origin)
{
    // In nearly every region of nearly every cycle there is nothing, and counting is much cheaper than the rest.
    if (cv::countNonZero(pixels) == 0)
        return {};
    applyFilter(pixels, cv::MORPH_OPEN, filterSize);
    if (cv::countNonZero(pixels) == 0)
        return {};

    std::vector<std::vector<cv::Point>> contours;
    cv::findContours(pixels, contours, cv::RETR_EXTERNAL, cv::CHAIN_APPROX_SIMPLE, origin);
    Blobs blobs;
    for (const auto& contour : contours) {
        // The contour runs through the pixel centres and takes in holes: a 10 x 10 block adds 81,
        // a single pixel adds 0 but still counts as a blob.
        blobs.area += static_cast<int>(cv::contourArea(contour));
        if (++blobs.count <= maxBlobs)
            blobs.boxes.push_back(cv::boundingRect(contour));
    }
    return blobs;
}
