#include "settings/settingshost.h"

#include "cameras/station/camerastation.h"
#include "core/globals.h"
#include "core/wizardpara.h"

void dropAdvancedLevel(AccessLevel& access)
{
    if (access == AccessLevel::Advanced)
        access = gpWPara->isOn(Word::PasswordProtection) ? AccessLevel::Primary : AccessLevel::LoggedOut;
}

std::vector<Camera*> camerasOf(SettingsHost& host)
{
    std::vector<Camera*> cameras(numCamera);
    for (int camera = 0; camera < numCamera; ++camera)
        cameras[camera] = &host.station(camera).camera();
    return cameras;
}
