// Finds the moulded part as the place where the product template and the mould template differ.
#pragma once

#include "inspection/region.h"

#include <optional>

// A defect region around all that differs; nothing if the two differ in specks at most.
std::optional<Region> regionAroundPart(const cv::Mat& productTemplate, const cv::Mat& mouldTemplate);
