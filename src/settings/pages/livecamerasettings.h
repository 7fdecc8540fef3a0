// The Camera page at work: every change of an image setting goes into the edit copy and to the camera at once, so
// that the operator sees it in the live picture.
#pragma once

#include <QObject>

class Camera;
class SettingsHost;
class SettingsPages;

class LiveCameraSettings : public QObject {
    Q_OBJECT

public:
    LiveCameraSettings(SettingsHost& host, SettingsPages& pages);

    int cameraIndex() const { return m_camera; }

    // The cameras follow the edit copy from begin() to end(), and keep nothing that was only tried, even if an alarm
    // is what closes the screen. It begins with the first camera.
    void begin();
    void end();
    // Lets the camera that is being edited fill the main window.
    void showCamera();

signals:
    void cameraSwitched();

private:
    void setEditing(bool editing);
    Camera& camera() const;
    void loadFields();
    void SetAutoWDR(int state);
    void SlotChangeCamera();
    void SlotRestoreDefaultSettings();
    void SlotAutoExposeTime();

    SettingsHost& m_host;
    SettingsPages& m_pages;
    int m_camera = 0;
    bool m_editing = false;
};
