/*
 * Draws a mould from a seed, once empty and once with all its parts, and makes pictures with some
 * of the parts by copying cavities from the second into the first. The drawing grows from back to
 * front: plate, runners, cavities, then the parts on top. Finish and blur go onto copies of it,
 * with the same factor for both, so the two pictures differ just at the parts. One generator
 * serves all the random choices, so an added draw changes everything drawn after it for every
 * seed.
 */
#include "scenes/mould.h"

#include "scenes/scenes.h"

#include <opencv2/imgproc.hpp>

#include <cmath>

namespace scenes {
namespace {

// What all the cavities of one mould have in common.
struct Design {
    double squareness; // 2 is an ellipse; higher powers approach a rectangle
    int lobes;
    // The reach shrinks by up to twice this share: 0.05 takes it from 0.44 of the box down to
    // 0.396.
    double lobeDepth;
    int pins;
    int ribs;
    int floorTone;
    int partTone;
};

Design chooseDesign(cv::RNG& random)
{
    return {random.uniform(2.0, 7.0), random.uniform(3, 8),     random.uniform(0.0, 0.07), random.uniform(3, 7),
            random.uniform(3, 7),     random.uniform(130, 155), random.uniform(35, 60)};
}

cv::Point middle(cv::Rect box)
{
    return (box.tl() + box.br()) / 2;
}

// The point of the cavity's outline in that direction, drawn in towards the middle by `scale`.
cv::Point onOutline(const Design& design, cv::Rect box, double direction, double scale)
{
    const cv::Point2d ray(std::cos(direction), std::sin(direction));
    const double power = design.squareness;
    // Dividing by this length puts the point on the curve |x|^power + |y|^power = 1. At 45 degrees
    // a power of 2 gives 1 and leaves both coordinates at 0.707; a power of 4 gives 0.841 and
    // moves them out to 0.841, towards the corner.
    const double length = std::pow(std::pow(std::abs(ray.x), power) + std::pow(std::abs(ray.y), power), 1 / power);
    // Up to a scale of 1 neither coordinate gets beyond 0.44 of the box, which leaves 6% of steel
    // on each side.
    const double reach = scale * 0.44 * (1 - design.lobeDepth * (1 + std::cos(design.lobes * direction))) / length;
    return middle(box) + cv::Point(cvRound(ray.x * reach * box.width), cvRound(ray.y * reach * box.height));
}

void fillOutline(cv::Mat& picture, const Design& design, cv::Rect box, double scale, int tone)
{
    constexpr int corners = 96;
    std::vector<cv::Point> outline(corners);
    for (int i = 0; i < corners; ++i)
        outline[i] = onOutline(design, box, CV_2PI * i / corners, scale);
    cv::fillPoly(picture, outline, tone, cv::LINE_AA);
}

// A round fitting, lit from the upper left, in its dark gap.
void drawPin(cv::Mat& picture, cv::Point at, int radius, int tone)
{
    const int gap = 1 + radius / 7;
    cv::circle(picture, at, radius + gap, 55, cv::FILLED, cv::LINE_AA);
    cv::circle(picture, at, radius, tone, cv::FILLED, cv::LINE_AA);
    // Angles run clockwise from the right, as y points down, so 190 to 260 degrees lies at the
    // upper left.
    cv::ellipse(picture, at, {radius * 3 / 4, radius * 3 / 4}, 0, 190, 260, tone + 35, gap, cv::LINE_AA);
}

void drawScrew(cv::Mat& picture, cv::Point at, int radius, cv::RNG& random)
{
    drawPin(picture, at, radius, random.uniform(95, 135));
    std::vector<cv::Point> socket;
    // Steps of 60 degrees give the corners of a hexagon.
    cv::ellipse2Poly(at, {radius / 2, radius / 2}, random.uniform(0, 60), 0, 360, 60, socket);
    cv::fillConvexPoly(picture, socket, 30, cv::LINE_AA);
}

cv::Mat plate(cv::Size size, int unit, cv::RNG& random)
{
    cv::Mat picture(size, CV_8U, cv::Scalar(random.uniform(175, 195)));
    const cv::Rect insert(size.width / 11, size.height / 9, size.width * 9 / 11, size.height * 7 / 9);
    cv::rectangle(picture, insert, picture.at<uchar>(0) + 14, cv::FILLED);
    cv::rectangle(picture, insert, 70, 1 + unit / 3);

    for (const int x : {size.width / 22, size.width * 21 / 22}) {
        for (const int y : {size.height / 9, size.height * 8 / 9}) {
            drawPin(picture, {x, y}, 4 * unit, 150);
            drawPin(picture, {x, y}, 5 * unit / 2, 40);
        }
        drawScrew(picture, {x, size.height * random.uniform(35, 65) / 100}, 2 * unit, random);
    }
    for (const int y : {size.height / 18, size.height * 17 / 18})
        for (int percent = random.uniform(14, 24); percent < 86; percent += random.uniform(11, 26))
            drawScrew(picture, {size.width * percent / 100, y}, 2 * unit, random);

    for (int scratch = 0; scratch < 40; ++scratch) {
        const cv::Point from{random.uniform(0, size.width), random.uniform(0, size.height)};
        const cv::Point reach{random.uniform(-9, 10), random.uniform(-9, 10)};
        cv::line(picture, from, from + reach * unit, random.uniform(155, 225), 1, cv::LINE_AA);
    }
    return picture;
}

std::vector<cv::Rect> layOut(cv::Size size, cv::Size layout, cv::RNG& random)
{
    const cv::Rect2d field(0.11 * size.width, 0.14 * size.height, 0.78 * size.width, 0.72 * size.height);
    const cv::Size2d cell(field.width / layout.width, field.height / layout.height);
    // At most 86% of a cell across and 76% down keeps neighbours apart. A picture of 1100 by 900
    // with 4 by 2 cavities has cells of 214.5 by 324, so the width is 184 and the height lies
    // between 172 and 236.
    const double width = std::min(cell.width * 0.86, cell.height * random.uniform(0.8, 1.1));
    const double height = std::min(cell.height * 0.76, cell.width * random.uniform(0.8, 1.1));

    std::vector<cv::Rect> cavities;
    for (int row = 0; row < layout.height; ++row)
        for (int column = 0; column < layout.width; ++column)
            cavities.emplace_back(cvRound(field.x + (column + 0.5) * cell.width - width / 2),
                                  cvRound(field.y + (row + 0.5) * cell.height - height / 2), cvRound(width),
                                  cvRound(height));
    return cavities;
}

// The channels that lead the melt from the sprue in the middle to every cavity.
void drawRunners(cv::Mat& picture, const std::vector<cv::Rect>& cavities, int unit)
{
    const cv::Point sprue(picture.cols / 2, picture.rows / 2);
    // All the dark, wide lines come before the light, narrow ones. Done cavity by cavity, the dark
    // edge of a later channel would cut across the light middle of an earlier one.
    for (const auto& [tone, width] : {std::pair(85, 2 * unit), std::pair(160, unit)}) {
        for (const cv::Rect& cavity : cavities) {
            const cv::Point branch(middle(cavity).x, sprue.y);
            cv::line(picture, sprue, branch, tone, width, cv::LINE_AA);
            cv::line(picture, branch, middle(cavity), tone, width * 2 / 3 + 1, cv::LINE_AA);
        }
    }
    drawPin(picture, sprue, 2 * unit, 120);
}

void drawCavity(cv::Mat& picture, const Design& design, cv::Rect box, int number)
{
    const int span = std::min(box.width, box.height);
    fillOutline(picture, design, box, 1, 75);
    // The shift down and to the right leaves the dark rim wider at the upper left, so the floor
    // looks sunk. The core below is shifted the other way and looks raised.
    fillOutline(picture, design, box + cv::Point(span / 70, span / 70), 0.93, design.floorTone);
    fillOutline(picture, design, box, 0.36, 90);
    fillOutline(picture, design, box - cv::Point(span / 90, span / 90), 0.31, 215);
    for (int pin = 0; pin < design.pins; ++pin)
        drawPin(picture, onOutline(design, box, 0.5 + CV_2PI * pin / design.pins, 0.66), span / 22, 190);
    cv::putText(picture, std::to_string(number), middle(box) + cv::Point(-span / 22, span / 26),
                cv::FONT_HERSHEY_SIMPLEX, span / 260.0, 110, 1 + span / 130, cv::LINE_AA);
}

void drawPart(cv::Mat& picture, const Design& design, cv::Rect box)
{
    const int span = std::min(box.width, box.height);
    // Nearly as large as the cavity, so it hides the floor, the pins and the number drawn there
    // before.
    fillOutline(picture, design, box, 0.99, design.partTone + 28);
    fillOutline(picture, design, box, 0.84, design.partTone);
    for (int rib = 0; rib < design.ribs; ++rib)
        cv::line(picture, middle(box), onOutline(design, box, CV_2PI * rib / design.ribs, 0.84), design.partTone + 36,
                 1 + span / 30, cv::LINE_AA);
    cv::circle(picture, middle(box), span / 7, design.partTone + 42, cv::FILLED, cv::LINE_AA);
    cv::circle(picture, middle(box), span / 12, design.partTone - 20, cv::FILLED, cv::LINE_AA);
}

// A factor on every grey: uneven light, stains and the marks of the grinding wheel.
cv::Mat finish(cv::Size size, cv::RNG& random)
{
    cv::Mat factor = 1 + 0.045 * clouds(size, {size.width / 2.0, size.height / 2.0}, random);
    factor += 0.012 * clouds(size, {23, 23}, random);
    factor += 0.018 * clouds(size, {45, 2}, random);
    return factor;
}

cv::Mat throughLens(const cv::Mat& drawing, const cv::Mat& factor)
{
    cv::Mat picture;
    // Results are clipped to 8 bits: 250 times 1.05 becomes 255.
    cv::multiply(drawing, factor, picture, 1, CV_8U);
    cv::GaussianBlur(picture, picture, {5, 5}, 0.8);
    return picture;
}

} // namespace

Mould::Mould(cv::Size size, int seed, cv::Size layout)
{
    // Adding 1 keeps seed 0 from making the starting state zero.
    cv::RNG random(0xA0761D6478BD642FULL * (seed + 1ULL));
    const Design design = chooseDesign(random);
    // Fittings and lines scale with the shorter side: 1024 pixels give 11, and fewer than 90 still
    // give 1.
    const int unit = std::max(1, std::min(size.width, size.height) / 90);
    const cv::Mat factor = finish(size, random);
    m_cavities = layOut(size, layout, random);

    cv::Mat drawing = plate(size, unit, random);
    // The channels run on to the middle of each cavity, so the cavities have to be drawn over
    // them.
    drawRunners(drawing, m_cavities, unit);
    for (size_t i = 0; i < m_cavities.size(); ++i)
        drawCavity(drawing, design, m_cavities[i], static_cast<int>(i) + 1);
    m_empty = throughLens(drawing, factor);

    for (const cv::Rect& cavity : m_cavities)
        drawPart(drawing, design, cavity);
    m_full = throughLens(drawing, factor);
}

cv::Mat Mould::holding(const std::vector<int>& cavities) const
{
    // A clone, so the copying below leaves m_empty as it is. An index given twice changes nothing
    // more, one out of range throws, and an empty list gives the empty mould.
    cv::Mat picture = empty();
    for (const int index : cavities)
        m_full(m_cavities.at(index)).copyTo(picture(m_cavities.at(index)));
    return picture;
}

} // namespace scenes
