// Frames as cv::Mat: CV_8UC1, or CV_8UC4 in colour. They are shared, not copied, so nobody writes into one that
// someone else still holds.
#pragma once

#include <opencv2/core/mat.hpp>

// Whether another Mat, on whatever thread, refers to its pixels.
bool isShared(const cv::Mat& buffer);

// Readies a buffer for being overwritten. It keeps its memory if that fits and nobody else refers to it.
void makeWritable(cv::Mat& buffer, cv::Size size, int type);

// A grey frame as it is, or the grey values of a colour frame.
cv::Mat greyOf(const cv::Mat& frame);

// What the engine judges of a frame or a piece of one: a grey one as it is, a colour one as grey or hue (gisGrayHue),
// converted into `buffer`.
cv::Mat judgedChannel(const cv::Mat& frame, cv::Mat& buffer);
