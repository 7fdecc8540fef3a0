// The camera of one station, whatever its family: opens it, streams its frames and applies the image settings.
// For the GUI thread. While the camera is closed, every operation but CameraOpen does nothing.
#pragma once

#include "cameras/devices/camerainfo.h"
#include "cameras/devices/frame.h"
#include "cameras/devices/temperaturezone.h"
#include "inspection/temperatures.h"

#include <chrono>
#include <memory>
#include <optional>
#include <vector>

class CameraDevice;
class CameraThread;
class FrameExchange;
class OperationLog;
struct ImageSettings;

class Camera {
public:
    // The camera starts out closed.
    Camera(int slot, const cameraInfo& info, OperationLog& log);
    ~Camera();
    Q_DISABLE_COPY_MOVE(Camera)

    int slot() const { return m_slot; }
    const cameraInfo& info() const { return m_info; }
    CameraType type() const { return m_info.type; }
    bool isOpened() const { return m_thread != nullptr; }
    bool isStarted() const;
    bool isThermal() const;
    // Empty until the first opening, and fixed from then on: a camera that comes back with another size stays closed.
    cv::Size size() const { return m_size; }

    void CameraOpen();
    // 1 when the camera streams, 0 when it does not.
    int CameraStart();
    void CameraStop();
    void CameraClose();

    // The newest frame, once. Copies no pixels and never waits for the camera.
    [[nodiscard]] std::optional<Frame> takeFrame();
    // Whether a frame has come since the camera was opened, and how long ago the last one (or else the opening) was.
    bool hasDelivered() const;
    std::chrono::milliseconds silence() const;
    // A frame delivered before this is from before the camera was last opened.
    Frame::Clock::time_point openedAt() const;
    // The longest of the gaps between its last few frames, once it has delivered two since the opening.
    std::optional<std::chrono::milliseconds> frameInterval() const;
    // Whether the camera delivers only when its trigger input fires.
    bool waitsForTrigger() const { return m_waitsForTrigger; }
    // A picture when its trigger input won't bring one, for a camera that waits for it: the camera runs free until it
    // has delivered a frame, and then waits for its trigger again. Nothing for a camera that streams anyway.
    void askForPicture();
    // How long the picture that it was last asked for has been awaited; zero once it has come.
    std::chrono::milliseconds pictureAwaited() const;

    // While the settings screen is up, the five image setters read the edit copy instead of the record in force.
    void followEditCopy(bool follow) { m_followsEditCopy = follow; }
    void SetExposeTime();
    void SetAdjustPlus();
    void SetSharp();
    void SetContrast();
    void SetGamma();
    void SetWB();
    void CameraChangeTrig(bool restart);
    // Stops, applies the acquisition speed and starts again.
    void applySpeed();
    // Loads the camera's own defaults and writes them into the edit copy. Some families then have the speed applied
    // again to all the stations, this one among them.
    void RestoreDefaultSettings(const std::vector<Camera*>& stations);
    // The one-push focus of a network camera.
    void focusOnce();

    // Each of these does nothing on a camera that lacks the feature.
    void SetTempRoi(const std::vector<TemperatureZone>& zones);
    void HK_DVR_STDConfig();
    void color_mode_actived(int palette);
    void setEmissivity(int hundredths);
    // Whole degrees times 100; nothing if it could not be read. Any thread may ask while the GUI thread waits for it.
    [[nodiscard]] std::optional<int> getZone_temperature(int detection, int region, ZoneReading kind);

private:
    void apply(void (CameraDevice::*setter)(const ImageSettings&));

    int m_slot;
    cameraInfo m_info;
    cv::Size m_size;
    bool m_followsEditCopy = false;
    bool m_waitsForTrigger = false;
    std::optional<Frame::Clock::time_point> m_pictureAskedAt; // While it runs free for a picture.
    std::unique_ptr<FrameExchange> m_frames;
    std::unique_ptr<CameraDevice> m_device;
    std::unique_ptr<CameraThread> m_thread;
};

// The cameras of all stations, by slot.
using Cameras = std::vector<Camera*>;

void CameraSetSpeed(const Cameras& cameras);
