/*
 * Draws a rectangle out of a shifted and perhaps turned picture, and measures how much of such a
 * rectangle is fill. Shifts are copied pixel for pixel, turns go through one affine warp, and
 * either way only the wanted area is drawn. For turns, drawing and measuring share keptByCanvas
 * and turning, which keeps the measured share in line with the picture.
 */
#include "inspection/pixels/placement.h"

#include <opencv2/imgproc.hpp>

namespace {

void drawShifted(const cv::Mat& source, cv::Point shift, cv::Mat& output)
{
    // Where the source lands in the output. A 100 x 80 source shifted by (10, -5) onto an output
    // of its size covers 90 x 75 at (10, 0), taken from (0, 5) in the source, with borders of 10
    // at the left and 5 at the bottom.
    const cv::Rect covered = cv::Rect(shift, source.size()) & cv::Rect({}, output.size());
    if (covered.empty()) {
        output.setTo(0);
        return;
    }
    // Without BORDER_ISOLATED, OpenCV would fill the border from the source pixels around the
    // piece instead of with black.
    cv::copyMakeBorder(source(covered - shift), output, covered.y, output.rows - covered.br().y, covered.x,
                       output.cols - covered.br().x, cv::BORDER_CONSTANT | cv::BORDER_ISOLATED);
}

// The part of the source that is still on the canvas after the shift.
cv::Rect keptByCanvas(cv::Size source, cv::Point shift)
{
    // A 100 x 80 source gives side 141 and pads of 20 and 30, so the canvas spans -20 to 120
    // across. Shifted right by 30, the source keeps its columns 0 to 89.
    const auto side = static_cast<int>(std::max(source.width, source.height) * 1.414);
    const cv::Point pad((side - source.width) / 2, (side - source.height) / 2);
    const cv::Rect canvas(-pad, source + cv::Size(2 * pad));
    return cv::Rect({}, source) & (canvas - shift);
}

// From the pixels of the kept part to those of the moved picture.
cv::Matx23d turning(const Placement& placement, cv::Rect kept)
{
    cv::Matx23d matrix = cv::getRotationMatrix2D(placement.centre, placement.angle, 1.0);
    // Where the kept part's first pixel lies after the shift. Sending it through the rotation
    // folds shift and cut into the offset column, so the picture is resampled just once.
    const cv::Point origin = placement.shift + kept.tl();
    const cv::Vec2d offset = matrix * cv::Vec3d(origin.x, origin.y, 1);
    matrix(0, 2) = offset[0];
    matrix(1, 2) = offset[1];
    return matrix;
}

void drawTurned(const cv::Mat& source, const Placement& placement, cv::Point origin, cv::Mat& output)
{
    const cv::Rect kept = keptByCanvas(source.size(), placement.shift);
    if (kept.empty()) {
        output.setTo(0);
        return;
    }
    cv::Matx23d matrix = turning(placement, kept);
    // Makes the area's top left corner pixel (0, 0) of the output.
    matrix(0, 2) -= origin.x;
    matrix(1, 2) -= origin.y;
    cv::warpAffine(source(kept), output, matrix, output.size(), cv::INTER_LINEAR, cv::BORDER_CONSTANT);
}

double shareOf(double part, double whole)
{
    return whole > 0 ? part / whole : 0;
}

int countOf(const cv::Mat& counted, cv::Rect piece)
{
    return counted.empty() ? piece.area() : cv::countNonZero(counted(piece));
}

double shareBroughtInByShift(cv::Size source, cv::Point shift, cv::Rect area, const cv::Mat& counted)
{
    // In the area's own coordinates, as `counted` is indexed by them. An empty overlap gets no
    // valid position there, so it is tested before it is counted.
    const cv::Rect seen = (cv::Rect(shift, source) & area) - area.tl();
    const double all = countOf(counted, cv::Rect({}, area.size()));
    return shareOf(all - (seen.empty() ? 0 : countOf(counted, seen)), all);
}

double shareBroughtInByTurn(cv::Size source, const Placement& placement, cv::Rect area, const cv::Mat& counted)
{
    const cv::Rect kept = keptByCanvas(source, placement.shift);
    cv::Matx23d back;
    cv::invertAffineTransform(turning(placement, kept), back);
    const auto shows = [&](cv::Point2d at) {
        const cv::Vec2d from = back * cv::Vec3d(at.x, at.y, 1);
        // Beyond the centre of the last pixel, interpolation already blends in fill, hence the
        // bound of size - 1.
        return from[0] >= 0 && from[1] >= 0 && from[0] <= kept.width - 1 && from[1] <= kept.height - 1;
    };
    // The kept part is convex, so an area whose corners it shows lies wholly on it.
    const cv::Point last = area.br() - cv::Point(1, 1);
    if (!kept.empty() && shows(area.tl()) && shows(last) && shows({double(area.x), double(last.y)}) &&
        shows({double(last.x), double(area.y)}))
        return 0;

    int all = 0, broughtIn = 0;
    for (int y = 0; y < area.height; ++y) {
        const uchar* row = counted.empty() ? nullptr : counted.ptr(y);
        for (int x = 0; x < area.width; ++x) {
            if (row && !row[x])
                continue;
            ++all;
            broughtIn += kept.empty() || !shows(area.tl() + cv::Point(x, y));
        }
    }
    return shareOf(broughtIn, all);
}

} // namespace

void drawPlaced(const cv::Mat& source, const Placement& placement, cv::Rect area, cv::Mat& output)
{
    // Drawing in place would overwrite pixels that are still to be read, so a source in the same
    // buffer is copied first.
    const cv::Mat original = source.datastart == output.datastart ? source.clone() : source;
    output.create(area.size(), original.type());
    if (area.empty())
        return;
    if (placement.turns())
        drawTurned(original, placement, area.tl(), output);
    else
        drawShifted(original, placement.shift - area.tl(), output);
}

double shareBroughtIn(cv::Size source, const Placement& placement, cv::Rect area, const cv::Mat& counted)
{
    if (area.empty() || !placement.moves())
        return 0;
    if (placement.turns())
        return shareBroughtInByTurn(source, placement, area, counted);
    return shareBroughtInByShift(source, placement.shift, area, counted);
}
