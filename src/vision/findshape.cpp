#include "vision/findshape.h"

#include "vision/pictures.h"
#include "vision/shape/shapemodel.h"

#include <optional>
#include <utility>

namespace {

constexpr double radiansPerDegree = CV_PI / 180;

// Where the taught centre lies in the searched piece. A view into the frame tells its place; the whole frame has the
// centre where it was taught. Anything else is taken for a copy of the model's box with an equal margin all round,
// cut off at the frame's borders.
vision::Expectation expectationFor(const cv::Mat& searched, cv::Size model, cv::Point centre)
{
    cv::Size whole;
    cv::Point offset;
    searched.locateROI(whole, offset);
    if (whole != searched.size())
        return {{centre - offset, centre - offset}};

    const cv::Point half(model / 2);
    const cv::Point corner = centre - half;
    const cv::Point spare(searched.size() - model);
    if (corner.x <= spare.x && corner.y <= spare.y)
        return {{centre, centre}};
    const int margin = std::max({spare.x / 2, spare.y / 2, spare.x - corner.x, spare.y - corner.y});
    const cv::Point withMargin = half + cv::Point(std::min(corner.x, margin), std::min(corner.y, margin));
    return {{withMargin, withMargin}};
}

// Where `piece` is a view into a larger picture, that picture as far around the piece as everyday shifts reach, and
// the piece's middle in it. Nothing where the piece is a picture of its own.
std::optional<std::pair<cv::Mat, cv::Point2d>> surroundingsOf(const cv::Mat& piece)
{
    cv::Size whole;
    cv::Point offset;
    piece.locateROI(whole, offset);
    if (whole == piece.size())
        return std::nullopt;
    const int reach = cvCeil(vision::Expectation::farAway);
    cv::Mat surroundings = piece;
    surroundings.adjustROI(reach, reach, reach, reach); // as far as the picture goes
    cv::Point corner;
    surroundings.locateROI(whole, corner);
    return std::make_pair(surroundings, cv::Point2d(offset - corner + cv::Point(piece.size() / 2)));
}

template <typename Value>
void report(Value* output, Value value)
{
    if (output)
        *output = value;
}

} // namespace

// NOLINTBEGIN(performance-unnecessary-value-param): callers know this signature
void FindShape::CreateShape(const cv::Mat& image, double, int, int rotationRange, int centreX, int centreY, bool, int,
                            cv::Mat mask, int leastScore, int)
// NOLINTEND(performance-unnecessary-value-param)
{
    m_model.reset();
    m_centre = {centreX, centreY};
    m_leastScore = std::clamp(leastScore, 1, 100);
    if (!vision::isGrey(image) || !vision::maskFits(mask, image.size()))
        return;

    const double angleRange = std::clamp(rotationRange, 0, 180) * radiansPerDegree;
    auto model = std::make_shared<vision::ShapeModel>(image, vision::countedPixels(mask, image.size()), angleRange);
    if (!model->canBePlaced())
        return;
    // A piece that its own surroundings can mistake would be placed wrongly, and everything with it.
    if (const auto surroundings = surroundingsOf(image);
        surroundings && !model->standsOutIn(surroundings->first, surroundings->second))
        return;
    m_model = std::move(model);
}

bool FindShape::Find(cv::Mat& image, int, int* x, int* y, double* score, double* angle) const
{
    std::optional<vision::Fit> fit;
    if (IsValid() && vision::isGrey(image))
        fit = m_model->find(image, expectationFor(image, m_model->size(), m_centre));

    const double percent = fit ? std::round(100 * fit->score()) : 0;
    const bool found = fit && percent >= m_leastScore;
    report(score, percent);
    report(x, found ? cvRound(m_centre.x - fit->pose().centre.x) : 0);
    report(y, found ? cvRound(m_centre.y - fit->pose().centre.y) : 0);
    report(angle, found ? vision::wrapped(fit->pose().angle) / radiansPerDegree : 0.0);
    return found;
}
