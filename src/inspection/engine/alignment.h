// The two corrections of one detection, taught from its first template. Both work on grey cameras only, and only
// while they are switched on.
#pragma once

#include "inspection/engine/imghomotrans.h"
#include "inspection/pixels/placement.h"
#include "inspection/region.h"
#include "vision/findshape.h"

#include <vector>

class Alignment {
public:
    void teachAngle(const cv::Mat& firstTemplate, const std::vector<Region>& regions);
    void teachPosition(const cv::Mat& firstTemplate, const std::vector<Region>& regions);

    // False if the frame is to be taken as it is.
    [[nodiscard]] bool correctAngle(const cv::Mat& frame, cv::Mat& output) const;
    // No movement if the target is not found.
    Placement locate(const cv::Mat& frame) const;

private:
    ImgHomoTrans m_homography;
    FindShape m_target;
    cv::Point m_centre;
    cv::Rect m_searchArea;
};
