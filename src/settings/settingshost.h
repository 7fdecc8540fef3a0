// All that the settings screens need of the main window. Nothing here is called while a screen is being built.
#pragma once

#include <vector>

class Camera;
class CameraStation;
class OperationLog;
enum class AccessLevel;
struct MonitorState;

class SettingsHost {
public:
    virtual ~SettingsHost() = default;

    virtual MonitorState& monitorState() = 0;
    virtual OperationLog& operationLog() = 0;
    // The camera is below numCamera.
    virtual CameraStation& station(int camera) = 0;

    // Whether the advanced level is held, or reached through the login box.
    virtual bool CheckRoot() = 0;
    // Lays the views out for the shown camera.
    virtual void ChangeCammer() = 0;
    virtual void repaintViews() = 0;
    virtual void CountWrite() = 0;
    // Closes the databases before a restart.
    virtual void FLushAll() = 0;

    // A commit has changed the number of detections; gDNum and the record in force have it already.
    virtual void ChangeDetectNum(int count) = 0;
    // The side menu hides, and shows its optional buttons as the record in force asks.
    virtual void refreshSideMenu() = 0;
    virtual void ResetComboChooseManualTrig() = 0;
};

// The advanced level lasts for one visit to the settings.
void dropAdvancedLevel(AccessLevel& access);

// The cameras of all stations.
std::vector<Camera*> camerasOf(SettingsHost& host);
