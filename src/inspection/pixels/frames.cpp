#include "inspection/pixels/frames.h"

#include "core/globals.h"
#include "inspection/pixels/miscfunc.h"

namespace {

using Conversion = void (*)(unsigned char*, int*, int, int);

cv::Mat singleChannel(const cv::Mat& frame, Conversion convert, cv::Mat& buffer)
{
    if (frame.type() != CV_8UC4)
        return frame;
    makeWritable(buffer, frame.size(), CV_8UC1);
    // Row by row, since the frame may be a view. The conversions only read their pixels.
    for (int y = 0; y < frame.rows; ++y)
        convert(buffer.ptr(y), const_cast<int*>(frame.ptr<int>(y)), frame.cols, 1);
    return buffer;
}

} // namespace

bool isShared(const cv::Mat& buffer)
{
    // Another thread may be letting go of it just now, so the count is read the way OpenCV changes it.
    return buffer.u && CV_XADD(&buffer.u->refcount, 0) > 1;
}

void makeWritable(cv::Mat& buffer, cv::Size size, int type)
{
    if (isShared(buffer))
        buffer.release();
    buffer.create(size, type);
}

cv::Mat greyOf(const cv::Mat& frame)
{
    cv::Mat buffer;
    return singleChannel(frame, RGBA2Gray, buffer);
}

cv::Mat judgedChannel(const cv::Mat& frame, cv::Mat& buffer)
{
    return singleChannel(frame, gisGrayHue ? RGBA2Gray : RGBA2Hue, buffer);
}
