#include "mainwindow/editor/automaticregion.h"

#include "core/wizardpara.h"
#include "inspection/pixels/frames.h"

#include <opencv2/imgproc.hpp>

namespace {

using Outline = std::vector<cv::Point>;

// No two frames of a real camera agree anywhere, so the region would take in the whole picture and be set to alarm at
// noise. The quietest quarter of the picture tells how much of a difference means nothing.
void dropNoise(cv::Mat& difference)
{
    constexpr int noiseFactor = 6;
    constexpr int mostNoise = 24;
    const auto coversAQuarter = [&](int level) {
        return cv::countNonZero(difference <= level) >= static_cast<int>(difference.total() / 4);
    };
    int quiet = 0;
    while (quiet * noiseFactor < mostNoise && !coversAQuarter(quiet))
        ++quiet;
    cv::threshold(difference, difference, quiet * noiseFactor, 0, cv::THRESH_TOZERO);
}

// Drops specks, closes gaps, drops what is thin, and leaves a margin around the rest.
cv::Mat solidAreas(const cv::Mat& difference)
{
    constexpr double largestDifference = 50;
    const cv::Mat speck = cv::getStructuringElement(cv::MORPH_RECT, {3, 3});
    const cv::Mat gap = cv::getStructuringElement(cv::MORPH_ELLIPSE, {30, 30});
    const cv::Mat margin = cv::getStructuringElement(cv::MORPH_ELLIPSE, {50, 50});

    cv::Mat areas;
    cv::threshold(difference, areas, largestDifference, 255, cv::THRESH_TRUNC);
    cv::morphologyEx(areas, areas, cv::MORPH_OPEN, speck);
    cv::morphologyEx(areas, areas, cv::MORPH_CLOSE, gap);
    cv::morphologyEx(areas, areas, cv::MORPH_OPEN, gap);
    cv::dilate(areas, areas, margin);
    return areas;
}

Outline outlineAround(const cv::Mat& areas)
{
    constexpr double tolerance = 10;

    std::vector<Outline> contours;
    cv::findContours(areas, contours, cv::RETR_TREE, cv::CHAIN_APPROX_SIMPLE);
    Outline points;
    for (const Outline& contour : contours)
        points.insert(points.end(), contour.begin(), contour.end());
    if (points.empty())
        return {};

    Outline hull;
    Outline simplified;
    cv::convexHull(points, hull, /*clockwise*/ false);
    cv::approxPolyDP(hull, simplified, tolerance, /*closed*/ true);
    return simplified;
}

// A fifth of the average difference of the pixels that differ.
int sensitivityFor(const cv::Mat& difference)
{
    const auto sum = static_cast<std::int64_t>(cv::mean(difference)[0]) * static_cast<std::int64_t>(difference.total());
    return static_cast<int>(sum / std::max(cv::countNonZero(difference), 1) / 5);
}

QPolygon inViewCoordinates(const Outline& outline, cv::Size imageSize)
{
    const ViewScale scale = viewScaleFor(imageSize);
    QPolygon vertices;
    for (const cv::Point& point : outline)
        vertices << QPoint(qRound(point.x * scale.x), qRound(point.y * scale.y));
    return vertices;
}

} // namespace

std::optional<Region> regionAroundPart(const cv::Mat& productTemplate, const cv::Mat& mouldTemplate)
{
    if (productTemplate.empty() || productTemplate.size() != mouldTemplate.size())
        return std::nullopt;

    cv::Mat difference;
    cv::absdiff(greyOf(productTemplate), greyOf(mouldTemplate), difference);
    dropNoise(difference);
    const Outline outline = outlineAround(solidAreas(difference));
    if (outline.size() < 3)
        return std::nullopt;

    Region region(RePolygon(inViewCoordinates(outline, difference.size())), difference.size());
    region.function = RegionFunction::Defect;
    region.p1 = gpWPara->value(Word::FilterSize);
    region.p2 = sensitivityFor(difference(cv::boundingRect(outline)));
    region.p3 = gpWPara->value(Word::AlarmArea);
    region.SetSelected(true);
    return region;
}
