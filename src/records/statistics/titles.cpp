#include "records/statistics/titles.h"

#include "core/texts.h"
#include "core/wizardpara.h"
#include "records/statistics/counts.h"

namespace {

Text firstDetectionName(SystemFunction function)
{
    if (function == SystemFunction::Standard || function == SystemFunction::AutoParts)
        return Text::Product;
    return isTwoSided(function) ? Text::LeftProduct : Text::Step1;
}

} // namespace

QString cameraTitle(int camera)
{
    return camera == allCameras ? QStringLiteral("所有相机") : QStringLiteral("%1号相机 ").arg(camera + 1);
}

QString detectionTitle(int detection)
{
    if (detection == allDetections)
        return QStringLiteral("所有检测");
    return text(Text::DetectionTitle).arg(text(firstDetectionName(gpWPara->function()) + detection));
}
