/*
 * Learns from the live store and the templates of one detection what judging its regions needs: a
 * step mask of the pixels to inspect, a model for each defect or similarity region, a probe for
 * the light of the frame, and the template norm. The step mask is made first because the models
 * and the probe are trained with it. Models are filed by region position, so a change in the order
 * of the regions calls for another training.
 */
#include "inspection/engine/regionmodels.h"

#include "core/wizardpara.h"
#include "inspection/pixels/frames.h"

#include <opencv2/core.hpp>

namespace {

cv::Mat stepMaskOf(const StationData& station, int detection)
{
    // Left empty if nothing is ignored; otherwise 255 marks a pixel to inspect and 0 one to
    // ignore.
    cv::Mat stepMask;
    const cv::Mat& ignoredPoints = station.ignoreMasks[detection];
    if (!ignoredPoints.empty() && cv::countNonZero(ignoredPoints) > 0)
        stepMask = ignoredPoints == 0;

    for (const Region& region : station.liveStore.regions[detection]) {
        if (region.function != RegionFunction::Ignore || region.area().empty())
            continue;
        if (stepMask.empty())
            stepMask = cv::Mat(station.imageSize, CV_8UC1, cv::Scalar(255));
        // All of its box is replaced: in the corners around a round one, ignored points are inspected again.
        cv::bitwise_not(region.mask(), stepMask(region.area()));
    }
    return stepMask;
}

// The made-up one is black and white. Trained beside a real one, it would let every grey between the two pass.
std::vector<cv::Mat> templatesInUse(const StationData& station, int detection)
{
    std::vector<cv::Mat> inUse;
    for (const cv::Mat& image : station.templates[detection]) {
        // The made-up template is known by its pixel buffer, not its content: a copy of it would
        // be trained.
        if (!image.empty() && image.data != station.madeUpTemplate.data)
            inUse.push_back(image);
    }
    return inUse;
}

} // namespace

void RegionModels::train(const StationData& station, int detection)
{
    *this = {};
    m_stepMask = stepMaskOf(station, detection);

    const std::vector<cv::Mat> templates = templatesInUse(station, detection);
    const std::vector<Region>& regions = station.liveStore.regions[detection];
    for (size_t position = 0; position < regions.size(); ++position)
        trainRegion(regions[position], static_cast<int>(position), templates);

    trainFrameProbe(templates);

    cv::Mat buffer;
    // Brightness is matched to the last template alone.
    if (!regions.empty() && !templates.empty())
        m_templateNorm = cv::norm(judgedChannel(templates.back(), buffer), cv::NORM_L2);
    // Set even if there are no templates: regions judged by a grey band do not need any.
    m_trained = true;
}

void RegionModels::keepInspected(const Region& region, cv::Mat& pixels) const
{
    // `pixels` has to be as large as the region's area, as both masks are.
    pixels &= region.mask();
    if (!m_stepMask.empty())
        pixels &= m_stepMask(region.area());
}

void RegionModels::trainFrameProbe(const std::vector<cv::Mat>& templates)
{
    cv::Mat darkest, lightest, buffer;
    for (const cv::Mat& image : templates) {
        const cv::Mat grey = judgedChannel(image, buffer);
        if (darkest.empty()) {
            // Cloned because the grey picture may be the template itself or the shared buffer, and
            // min and max below write in place.
            darkest = grey.clone();
            lightest = grey.clone();
        } else if (grey.size() == darkest.size()) {
            cv::min(darkest, grey, darkest);
            cv::max(lightest, grey, lightest);
        }
    }
    if (darkest.empty())
        return;
    // Templates with 90, 100 and 110 at a pixel give a reference of 100 and a disagreement of 20
    // there.
    cv::Mat reference, disagreement;
    cv::addWeighted(darkest, 0.5, lightest, 0.5, 0, reference);
    cv::subtract(lightest, darkest, disagreement);
    const cv::Mat counted = m_stepMask.empty() ? cv::Mat(reference.size(), CV_8U, cv::Scalar(255)) : m_stepMask;
    m_frameProbe = vision::LightProbe(reference, disagreement, counted);
}

void RegionModels::trainRegion(const Region& region, int position, const std::vector<cv::Mat>& templates)
{
    const cv::Rect area = region.area();
    if (area.empty() || (region.function != RegionFunction::Defect && region.function != RegionFunction::Similarity))
        return;
    // The & makes a new matrix, so the region's own mask stays as it is while ignored pixels are
    // left out of the model.
    const cv::Mat mask = m_stepMask.empty() ? region.mask() : cv::Mat(region.mask() & m_stepMask(area));
    cv::Mat buffer;

    if (region.function == RegionFunction::Defect) {
        GrayMatch& model = m_defectModels[position];
        model.Create(area.width, area.height, mask, 0);
        for (const cv::Mat& image : templates)
            model.AddTemp(judgedChannel(image(area), buffer));
        model.Train(region.p2, gpWPara->value(Word::Amplification), 100, 150);
    } else {
        SURF& model = m_similarityModels[position];
        model.Create(area.width, area.height, mask);
        for (const cv::Mat& image : templates)
            model.AddTemp(judgedChannel(image(area), buffer), 1, 50, region.p2);
        model.Train(0, 0, 0, 0);
    }
}
