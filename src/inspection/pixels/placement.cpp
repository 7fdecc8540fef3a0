#include "inspection/pixels/placement.h"

#include <opencv2/imgproc.hpp>

namespace {

void drawShifted(const cv::Mat& source, cv::Point shift, cv::Mat& output)
{
    const cv::Rect covered = cv::Rect(shift, source.size()) & cv::Rect({}, output.size());
    if (covered.empty()) {
        output.setTo(0);
        return;
    }
    cv::copyMakeBorder(source(covered - shift), output, covered.y, output.rows - covered.br().y, covered.x,
                       output.cols - covered.br().x, cv::BORDER_CONSTANT | cv::BORDER_ISOLATED);
}

void drawTurned(const cv::Mat& source, const Placement& placement, cv::Point origin, cv::Mat& output)
{
    cv::Matx23d matrix = cv::getRotationMatrix2D(placement.centre, placement.angle, 1.0);
    const cv::Vec2d offset = matrix * cv::Vec3d(placement.shift.x, placement.shift.y, 1);
    matrix(0, 2) = offset[0] - origin.x;
    matrix(1, 2) = offset[1] - origin.y;
    cv::warpAffine(source, output, matrix, output.size(), cv::INTER_LINEAR, cv::BORDER_CONSTANT);
}

} // namespace

void drawPlaced(const cv::Mat& source, const Placement& placement, cv::Rect area, cv::Mat& output)
{
    const cv::Mat original = source.datastart == output.datastart ? source.clone() : source;
    output.create(area.size(), original.type());
    if (area.empty())
        return;
    if (placement.turns())
        drawTurned(original, placement, area.tl(), output);
    else
        drawShifted(original, placement.shift - area.tl(), output);
}
