// Frames as Qt images and as BMP files: 8-bit with a grey colour table, or RGB. Any width works.
#pragma once

#include <QImage>
#include <opencv2/core/mat.hpp>

// A copy of the image as a frame of this type, CV_8UC1 or CV_8UC4, converted if need be. Empty for a null image.
cv::Mat frameFromImage(const QImage& image, int type);

// An opaque 32-bit copy, to paint on.
QImage imageFromFrame(const cv::Mat& frame);

// Null for a file that is missing, no picture, or cut short.
QImage loadImage(const QString& path);

// Replaces the file in one step, or else leaves it as it was and says so in the technical log.
bool saveFrame(const QString& path, const cv::Mat& frame);
