/*
 * Teaches two corrections from a guide area of the first template and applies them to frames. The
 * angle correction hands the area to the feature matcher as a mask; the position correction makes
 * a shape target of it and remembers its centre and the area to search. The settings are read
 * again on each call, so a correction can be switched off without teaching again.
 */
#include "inspection/engine/alignment.h"

#include "core/globals.h"
#include "core/wizardpara.h"

#include <algorithm>

namespace {

constexpr int leastKeypoints = 300;
constexpr float matchConfidence = 0.4F;
constexpr int defaultLeastMatch = 5;

bool correctsAngle()
{
    return gpWPara->isOn(Word::AngleCorrection) && !gisColor;
}

bool correctsPosition()
{
    return gpWPara->value(Word::MotionCorrection) != motionCorrectionOff && !gisColor;
}

int rotationRange()
{
    // Anything outside 1 to 180, such as 181, means no rotation: the target is taught with a range
    // of 0 and locate() gives an angle of 0.
    const int range = gpWPara->value(Word::RotationRange);
    return range >= 1 && range <= 180 ? range : 0;
}

// The piece of the template by which a correction goes.
struct Guide {
    cv::Rect area;
    cv::Mat mask;
    int leastMatch;
};

Guide guideFor(RegionFunction role, const std::vector<Region>& regions, cv::Size image)
{
    // Only the first region of the role counts. If its area is empty, the default is used even if
    // a later one would do.
    const auto first =
        std::find_if(regions.begin(), regions.end(), [role](const Region& region) { return region.function == role; });
    if (first != regions.end() && !first->area().empty())
        return {first->area(), first->mask(), first->p1};

    // Rounding down keeps the area inside the image: a width of 641 gives 160 + 480 = 640.
    const cv::Rect area(image.width / 4, image.height / 4, image.width * 3 / 4, image.height * 3 / 4);
    return {area, cv::Mat(area.size(), CV_8UC1, cv::Scalar(255)), defaultLeastMatch};
}

} // namespace

void Alignment::teachAngle(const cv::Mat& firstTemplate, const std::vector<Region>& regions)
{
    if (!correctsAngle() || firstTemplate.empty())
        return;
    const Guide guide = guideFor(RegionFunction::AngleCorrection, regions, firstTemplate.size());
    cv::Mat mask = cv::Mat::zeros(firstTemplate.size(), CV_8UC1);
    // setTemplate() refuses a mask that is not as large as the template, so the guide's is laid
    // into an empty one of that size.
    guide.mask.copyTo(mask(guide.area));
    // A template with few features is still tried on every frame.
    m_homography.setTemplate(firstTemplate, mask, leastKeypoints);
}

void Alignment::teachPosition(const cv::Mat& firstTemplate, const std::vector<Region>& regions)
{
    if (!correctsPosition() || firstTemplate.empty())
        return;
    const Guide guide = guideFor(RegionFunction::Position, regions, firstTemplate.size());
    m_centre = guide.area.tl() + cv::Point(guide.area.width / 2, guide.area.height / 2);
    m_target.CreateShape(firstTemplate(guide.area), 0.0, 0, rotationRange(), m_centre.x, m_centre.y, false, 255,
                         guide.mask, guide.leastMatch, 0);

    const int margin = gpWPara->value(Word::MaxOffset);
    const cv::Point reach(margin, margin);
    // In a large image, a guide of 200 x 100 at (10, 50) with a margin of 30 gives 240 x 160 at
    // (0, 20), clipped on the left.
    m_searchArea = cv::Rect(guide.area.tl() - reach, guide.area.br() + reach) & cv::Rect({}, firstTemplate.size());
}

bool Alignment::correctAngle(const cv::Mat& frame, cv::Mat& output) const
{
    return correctsAngle() && m_homography.transImageHomo(frame, output, matchConfidence);
}

Placement Alignment::locate(const cv::Mat& frame) const
{
    if (!correctsPosition() || !m_target.IsValid())
        return {};
    cv::Mat searched = frame(m_searchArea);
    cv::Point found;
    double score = 0;
    double angle = 0;
    if (!m_target.Find(searched, 0, &found.x, &found.y, &score, &angle))
        return {};
    return {found - m_searchArea.tl(), m_centre, rotationRange() > 0 ? angle : 0};
}
