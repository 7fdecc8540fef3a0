#include "vision/findshape.h"

#include "vision/pictures.h"
#include "vision/shape/shapemodel.h"

namespace {

constexpr double radiansPerDegree = CV_PI / 180;

// The searched piece is the model's box with an equal margin all round, cut off at the frame's borders. That tells
// where the model was taught in it, unless the piece is so large that it may simply be the whole frame.
vision::Expectation expectationFor(cv::Size searched, cv::Size model, cv::Point centre)
{
    const cv::Point half(model / 2);
    const cv::Point corner = centre - half;
    const cv::Point spare(searched - model);
    const int margin = std::max({spare.x / 2, spare.y / 2, spare.x - corner.x, spare.y - corner.y});
    const cv::Point withMargin = half + cv::Point(std::min(corner.x, margin), std::min(corner.y, margin));
    const bool mayBeWholeFrame = corner.x <= spare.x && corner.y <= spare.y;
    return {{withMargin, mayBeWholeFrame ? centre : withMargin}};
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
    if (model->canBePlaced())
        m_model = std::move(model);
}

bool FindShape::Find(cv::Mat& image, int, int* x, int* y, double* score, double* angle) const
{
    std::optional<vision::Fit> fit;
    if (IsValid() && vision::isGrey(image))
        fit = m_model->find(image, expectationFor(image.size(), m_model->size(), m_centre));

    const double percent = fit ? std::round(100 * fit->score()) : 0;
    const bool found = fit && percent >= m_leastScore;
    report(score, percent);
    report(x, found ? cvRound(m_centre.x - fit->pose().centre.x) : 0);
    report(y, found ? cvRound(m_centre.y - fit->pose().centre.y) : 0);
    report(angle, found ? vision::wrapped(fit->pose().angle) / radiansPerDegree : 0.0);
    return found;
}
