// What a camera family does in its own way. A family overrides what it has; the rest does nothing.
// Camera calls everything but open() and isThermal() only while the device is open.
#pragma once

#include "cameras/devices/camerainfo.h"
#include "cameras/devices/frameexchange.h"
#include "cameras/devices/imagesettings.h"
#include "cameras/devices/temperaturezone.h"

#include <optional>
#include <vector>

class OperationLog;

struct DeviceContext {
    int slot;
    const cameraInfo& info;
    FrameExchange& frames;
    OperationLog& log;
};

// In whole degrees.
struct ZoneTemperatures {
    int minimum = 0;
    int average = 0;
    int maximum = 0;
};

class CameraDevice {
public:
    enum class NextPass { AfterPause, AtOnce, Never };

    explicit CameraDevice(const DeviceContext& context) : m_context(context) {}
    virtual ~CameraDevice() = default;
    Q_DISABLE_COPY_MOVE(CameraDevice)

    // The image size; nothing if the device did not open, and then close() tidies up.
    [[nodiscard]] virtual std::optional<cv::Size> open() = 0;
    virtual void close() {}
    [[nodiscard]] virtual bool start() { return true; }
    virtual void stop() {}
    // One pass of the acquisition thread, beside which the GUI thread may make any other call but close().
    virtual NextPass acquire() { return NextPass::Never; }

    virtual void applyExposure(const ImageSettings&) {}
    virtual void applyGain(const ImageSettings&) {}
    virtual void applySharpness(const ImageSettings&) {}
    virtual void applyContrast(const ImageSettings&) {}
    virtual void applyGamma(const ImageSettings&) {}
    virtual void balanceWhite() {}
    virtual bool hasTriggerInput() const { return false; }
    virtual void applyTrigger(bool /*external*/, bool /*restart*/) {}
    virtual void applySpeed(int /*speed*/) {}
    virtual void focusOnce() {}

    // Whether restoreDefaults reloads the camera itself, which must then be stopped and loses its trigger and speed.
    virtual bool reloadsForDefaults() const { return false; }
    // Whether, after that, every station's speed is applied again rather than only this camera's.
    virtual bool speedsAllStationsAfterDefaults() const { return false; }
    // Changes those of the settings that the camera has defaults for.
    virtual void restoreDefaults(ImageSettings&) {}

    virtual bool isThermal() const { return false; }
    virtual void configureThermometry() {}
    virtual void setZones(const std::vector<TemperatureZone>&) {}
    virtual std::optional<ZoneTemperatures> readZone(int /*detection*/, int /*position*/) { return std::nullopt; }
    virtual void selectPalette(int /*palette*/) {}
    virtual void setEmissivity(int /*hundredths*/) {}

protected:
    // How long a pass waits for the camera.
    static constexpr std::chrono::milliseconds frameWait{100};

    int slot() const { return m_context.slot; }
    const cameraInfo& info() const { return m_context.info; }
    FrameExchange& frames() const { return m_context.frames; }
    OperationLog& operationLog() const { return m_context.log; }

private:
    DeviceContext m_context;
};
