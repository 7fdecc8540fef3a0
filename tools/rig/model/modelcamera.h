// The cameras of a simulation: each delivers what the model shows it, when the model says, in the model's time. They
// take the place of every family's device; for the counting that finds a lost camera, each has a folder camera that
// is plugged and unplugged with it.
#pragma once

#include "cameras/devices/cameradevice.h"
#include "rig/foldercamera.h"

#include <opencv2/core/mat.hpp>

#include <vector>

namespace rig::model {

class ModelCamera : public CameraDevice {
public:
    ModelCamera(const DeviceContext& context, cv::Size size) : CameraDevice(context), m_size(size) {}

    std::optional<cv::Size> open() override;
    void close() override { m_streams = false; }
    [[nodiscard]] bool start() override;
    void stop() override { m_streams = false; }
    bool hasTriggerInput() const override { return true; }
    void applyTrigger(bool external, bool /*restart*/) override { m_external = external; }

    // Whether a frame that the model hands over would reach the station.
    bool streams() const { return m_streams; }
    // Set to its trigger input; the monitor switches it to run free for a picture that no trigger brings.
    bool isTriggered() const { return m_external; }
    // An unplugged camera delivers nothing more until it is opened again.
    void setPlugged(bool plugged);
    // A grey frame of the camera's size.
    void deliver(const cv::Mat& frame);

private:
    cv::Size m_size;
    bool m_plugged = true;
    bool m_streams = false;
    bool m_external = false;
};

// Installs the stand-in on construction and removes it at the end. Make it before the stations.
class ModelCameras {
public:
    ModelCameras(int count, cv::Size size);
    ~ModelCameras();
    Q_DISABLE_COPY_MOVE(ModelCameras)

    int count() const { return static_cast<int>(m_folders.size()); }
    // Null until the station of that slot has made its camera.
    ModelCamera* device(int slot) const { return m_devices.at(slot); }
    void plug(int slot, bool plugged);
    bool isPlugged(int slot) const { return m_plugged.at(slot); }

private:
    std::vector<FolderCamera> m_folders;
    std::vector<ModelCamera*> m_devices;
    std::vector<bool> m_plugged;
};

} // namespace rig::model
