#include "cameras/discovery/discovery.h"

#include "cameras/discovery/finders.h"
#include "core/globals.h"
#include "core/wizardpara.h"

unsigned gUseCameraType = panelFamilies;
QList<cameraInfo> cameraList;
QList<cameraTypeInfo> cameraTypeList;

namespace {

struct Search {
    CameraFamily family;
    CameraType type;
    FoundCameras (*find)();
};

constexpr Search searches[] = {
    {NetworkFamily, CameraType::Network, findHikHotCamera},
    {GalaxyFamily, CameraType::Galaxy, findMerCamera},
    {IdsFamily, CameraType::Ids, findIDSCamera},
    {MvsFamily, CameraType::Mvs, findHikCamera},
    {MindVisionFamily, CameraType::MindVision, findMindCamera},
    {OpenCvFamily, CameraType::OpenCv, findAnalogCameraUseOpencv},
};

} // namespace

void CheckCameraID()
{
    cameraList.clear();
    cameraTypeList.clear();
    gisUseSimulateCamera = false;
    for (const Search& search : searches) {
        if ((gUseCameraType & search.family) == 0)
            continue;
        const FoundCameras found = search.find();
        cameraList += found.cameras;
        if (found.count > 0)
            cameraTypeList.append({search.type, found.count});
    }
    sortCamera();
}

void sortCamera()
{
    for (int slot = maxCameras - 1; slot >= 0; --slot)
        for (int i = 0; i < cameraList.size(); ++i)
            if (!gSerialNB[slot].isEmpty() && cameraList.at(i).serialNumber == gSerialNB[slot])
                cameraList.move(i, 0);
}

void addSimulatedCameras()
{
    cameraList << cameraInfo{0, CameraType::Simulated} << cameraInfo{1, CameraType::Simulated};
    cameraTypeList.append({CameraType::Simulated, cameraList.size()});
    gisUseSimulateCamera = true;
}

int getCameraTypeCount(CameraType type)
{
    for (const cameraTypeInfo& entry : qAsConst(cameraTypeList))
        if (entry.type == type)
            return entry.count;
    return 0;
}
