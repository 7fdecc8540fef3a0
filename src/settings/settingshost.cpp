#include "settings/settingshost.h"

#include "cameras/station/camerastation.h"
#include "core/globals.h"

std::vector<Camera*> camerasOf(SettingsHost& host)
{
    std::vector<Camera*> cameras;
    for (int camera = 0; camera < numCamera; ++camera)
        cameras.push_back(&host.station(camera).camera());
    return cameras;
}
