/*
 * Turns a camera or detection index into the title shown to people, with a separate wording for
 * the index that means all.
 */
#include "records/statistics/titles.h"

#include "cameras/station/detectionname.h"
#include "core/texts.h"
#include "records/statistics/counts.h"

QString cameraTitle(int camera)
{
    // Index 0 reads as camera 1.
    return camera == allCameras ? QStringLiteral("所有相机") : QStringLiteral("%1号相机 ").arg(camera + 1);
}

QString detectionTitle(int detection)
{
    if (detection == allDetections)
        return QStringLiteral("所有检测");
    return text(Text::DetectionTitle).arg(detectionName(detection));
}
