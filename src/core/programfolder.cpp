/*
 * Builds paths relative to the working directory and neither creates nor checks them; camera 0 and
 * detection 1 give ./cammer12.
 */
#include "core/programfolder.h"

QString templateFolder(int camera, int detection)
{
    return QString("./cammer%1%2").arg(camera + 1).arg(detection + 1);
}

QString templateFile(int camera, int detection, int slot)
{
    // Unlike the camera and detection, the slot goes into the name unshifted: slot 0 is
    // template0.bmp.
    return templateFolder(camera, detection) + QString("/template%1.bmp").arg(slot);
}

QString ignoreMaskFile(int camera, int detection)
{
    return templateFolder(camera, detection) + "/ignorepoint.bmp";
}

QString testImageFolder(int camera, int detection)
{
    return QString("./originalimage/cammer%1%2").arg(camera + 1).arg(detection + 1);
}

QString alarmImageFolder(int camera, int detection, PictureKind kind)
{
    return QString("./alarmimage/camera%1/detect%2/%3")
        .arg(camera + 1)
        .arg(detection + 1)
        .arg(kind == PictureKind::Ok ? "OK" : "NG");
}
