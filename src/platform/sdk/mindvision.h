// MindVision cameras: the caller polls for raw images and has the library process them.
// A binding to libMVSDK makes these calls:
//
//   initialise                  CameraSdkInit, CameraUSBDeviceInit
//   enumerateDevices            CameraEnumerateDevice
//   initCamera, ~Handle         CameraInit, CameraUnInit
//   capability                  CameraGetCapability
//   resolution, setResolution   CameraGetImageResolution, CameraSetImageResolution
//   set                         CameraSetWbMode, CameraSetMediaType, CameraSetIspOutFormat, CameraSetMonochrome,
//                               CameraSetMirror, CameraSetFrameSpeed, CameraSetTriggerMode, CameraSetAeState,
//                               CameraSetAnalogGain, CameraSetSharpness, CameraSetContrast, CameraSetGamma
//   get                         CameraGetAnalogGain, CameraGetSharpness, CameraGetContrast, CameraGetGamma
//   analogGainRange             CameraGetAeAnalogGainRange
//   the exposure time           CameraSetExposureTime, CameraGetExposureTime
//   balanceWhiteOnce            CameraSetOnceWB
//   loadParameterSet            CameraLoadParameter
//   specialControl, commonCall  CameraSpecialControl, CameraCommonCall
//   play, stop                  CameraPlay, CameraStop
//   the images                  CameraGetImageBuffer, CameraImageProcess, CameraReleaseImageBuffer
#pragma once

#include "platform/sdk/sdk.h"

#include <QByteArray>
#include <QString>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace platform::sdk::mindvision {

struct DeviceInfo {
    QString productName;
    QString serialNumber;
    QString location; // How the library finds the device again.
};

struct Capability {
    bool monochromeSensor = true;
    int maximumWidth = 0;
    int maximumHeight = 0;
    Range<int> gamma;
    Range<int> contrast;
    Range<int> sharpness;
};

struct Resolution {
    int index = 0;
    int left = 0; // The field of view on the sensor.
    int top = 0;
    int viewWidth = 0;
    int viewHeight = 0;
    int width = 0; // The image that is made of it.
    int height = 0;
};

// The whole-number settings.
enum class Setting {
    WhiteBalanceMode,
    MediaType,
    OutputFormat, // Mono8 or Rgb8
    Monochrome,
    HorizontalMirror,
    VerticalMirror,
    FrameSpeed,
    TriggerMode,
    AutoExposure,
    AnalogGain,
    Sharpness,
    Contrast,
    Gamma,
};

// Stays the library's until it is released.
struct RawImage {
    const std::uint8_t* data = nullptr;
    int width = 0;
    int height = 0;
};

// Destroying the handle uninitialises the camera.
class Handle {
public:
    virtual ~Handle() = default;

    virtual Capability capability() = 0;
    virtual Resolution resolution() = 0;
    virtual Status setResolution(const Resolution& resolution) = 0;

    virtual Status set(Setting setting, int value) = 0;
    virtual int get(Setting setting) = 0;
    virtual Range<int> analogGainRange() = 0;
    virtual Status setExposureTime(double microseconds) = 0;
    virtual double exposureTime() = 0;
    virtual Status balanceWhiteOnce() = 0;
    virtual Status loadParameterSet(int number) = 0;

    virtual Status specialControl(int control, int value) = 0;
    // Sends a text command and returns the reply, cut to this size.
    virtual std::optional<QByteArray> commonCall(const QByteArray& command, int replySize) = 0;

    virtual Status play() = 0;
    virtual Status stop() = 0;
    [[nodiscard]] virtual Status getImageBuffer(RawImage& image, std::chrono::milliseconds wait) = 0;
    // Writes the image in the output format.
    [[nodiscard]] virtual Status processImage(const RawImage& image, std::uint8_t* target, std::size_t targetSize) = 0;
    virtual void releaseImageBuffer(const RawImage& image) = 0;
};

// Starts the library and its USB support ahead of the first call, which otherwise does so.
void initialise();

// Empty also when the enumeration fails.
std::vector<DeviceInfo> enumerateDevices(std::size_t limit);

[[nodiscard]] Status initCamera(const DeviceInfo& device, std::unique_ptr<Handle>& handle);

} // namespace platform::sdk::mindvision
