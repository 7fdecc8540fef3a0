// The heaviest load that one camera is meant for, and the plain OpenCV recipe that serves as the baseline for it:
// 2592 x 1944 pixels, a 600 x 500 position model searched over the whole frame, and 50 defect regions of 220 x 220.
#pragma once

#include "rig/cell/teaching.h"
#include "scenes/mould.h"
#include "scenes/photograph.h"

#include <opencv2/imgproc.hpp>

#include <vector>

namespace bench {

struct InspectionLoad {
    static inline const cv::Size imageSize{2592, 1944};
    static inline const cv::Rect model{996, 722, 600, 500};

    explicit InspectionLoad(int seed) : scene(scenes::Mould(imageSize, seed).empty()), taught(scenes::photograph(scene))
    {
        for (int i = 0; i < 50; ++i)
            defectAreas.emplace_back(100 + i % 10 * 240, 200 + i / 10 * 330, 220, 220);
    }

    // The mould a little out of place, if wanted with a scrap in one region.
    cv::Mat frame(bool withScrap, double turn = 0) const
    {
        cv::Mat seen = scene.clone();
        if (withScrap)
            scenes::addScrap(seen, {defectAreas[23].tl() + cv::Point(100, 100), cv::Size(20, 20)}, -70);
        scenes::Shot shot;
        shot.seed = 2;
        shot.shift = {17, -11};
        shot.turn = turn;
        return scenes::photograph(seen, shot);
    }

    // A detection holds 50 regions, and the position region is one of them; the first defect region takes in the area
    // of the one that gave way, so that as many pixels are judged.
    std::vector<Region> regions() const
    {
        std::vector<Region> regions{regionOver(model), regionOver(defectAreas[0] | defectAreas[1])};
        regions[0].function = RegionFunction::Position;
        regions[0].p1 = 40;
        for (size_t i = 2; i < defectAreas.size(); ++i)
            regions.push_back(regionOver(defectAreas[i]));
        return regions;
    }

    bool passesPlainRecipe(const cv::Mat& frame) const
    {
        cv::Mat scores;
        cv::Point found;
        cv::matchTemplate(frame, taught(model), scores, cv::TM_CCOEFF_NORMED);
        cv::minMaxLoc(scores, nullptr, nullptr, nullptr, &found);

        const cv::Mat kernel = cv::getStructuringElement(cv::MORPH_ELLIPSE, {3, 3});
        bool ok = true;
        for (const cv::Rect& area : defectAreas) {
            cv::Mat difference;
            cv::absdiff(frame(area + (found - model.tl())), taught(area), difference);
            cv::threshold(difference, difference, 25, 255, cv::THRESH_BINARY);
            cv::morphologyEx(difference, difference, cv::MORPH_OPEN, kernel);
            std::vector<std::vector<cv::Point>> contours;
            cv::findContours(difference, contours, cv::RETR_EXTERNAL, cv::CHAIN_APPROX_NONE);
            double total = 0;
            for (const auto& contour : contours)
                total += cv::contourArea(contour);
            ok &= total <= 100;
        }
        return ok;
    }

    static Region regionOver(cv::Rect area) { return rig::regionOver(area, imageSize); }

    cv::Mat scene;
    cv::Mat taught;
    std::vector<cv::Rect> defectAreas;
};

} // namespace bench
