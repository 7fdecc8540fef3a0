// What a setter would teach the monitor, written straight into the program folder in the working directory while the
// program is not running. Each call opens the databases for itself, so the caller must not have them open.
#pragma once

#include "core/wizardpara.h"
#include "inspection/region.h"

#include <QSize>

#include <functional>
#include <vector>

namespace rig {

using ParameterChange = std::function<void(WizardPara&)>;

void changeParameters(const ParameterChange& change);

void storeSerialNumber(int camera, const QString& serial);

// Regions are stored in the coordinates of the screen, so this comes before any is made.
void teachForScreen(QSize size);

// A rectangular defect region over these pixels of the image.
Region regionOver(cv::Rect area, cv::Size imageSize);

void teachDetection(int camera, int detection, const cv::Mat& firstTemplate, const std::vector<Region>& regions);

} // namespace rig
