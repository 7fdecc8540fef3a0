// Hikvision MVS cameras: features go by name, and frames arrive on a thread of the library.
// A binding to libMvCameraControl makes these calls:
//
//   enumerateDevices  MV_CC_EnumDevices
//   createHandle      MV_CC_CreateHandle
//   ~Handle           MV_CC_CloseDevice, MV_CC_DestroyHandle
//   forceIp           MV_GIGE_ForceIpEx
//   openExclusively   MV_CC_OpenDevice
//   the setters       MV_CC_SetEnumValue, MV_CC_SetBoolValue, MV_CC_SetIntValue, MV_CC_SetFloatValue,
//                     MV_CC_SetBalanceWhiteAuto
//   command           MV_CC_SetCommandValue
//   feature           MV_CC_GetIntValue, MV_CC_GetExposureTime, MV_CC_GetGain, MV_CC_GetSharpness,
//                     MV_CC_GetGamma
//   the images        MV_CC_RegisterImageCallBack, MV_CC_StartGrabbing, MV_CC_StopGrabbing
//   convertToRgb      MV_CC_ConvertPixelType
#pragma once

#include "platform/sdk/sdk.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace platform::sdk::mvs {

enum class Transports { GigE = 1, GigEAndUsb = 5 };

struct DeviceInfo {
    QString manufacturer;
    QString serialNumber;
    // GigE devices only; all in host byte order.
    std::uint32_t address = 0;
    std::uint32_t subnetMask = 0;
    std::uint32_t hostAddress = 0; // Of the interface that reaches the device.
    QString location;              // How the library finds the device again.
};

// Valid during the callback.
struct Image {
    const std::uint8_t* data = nullptr;
    std::size_t length = 0;
    int width = 0;
    int height = 0;
    PixelFormat format = PixelFormat::Mono8;
};

struct Feature {
    double current = 0;
    Range<double> range;
};

// Destroying the handle closes the device.
class Handle {
public:
    virtual ~Handle() = default;

    // Works on a device that is not open.
    virtual Status forceIp(std::uint32_t address, std::uint32_t subnetMask, std::uint32_t gateway) = 0;

    [[nodiscard]] virtual Status openExclusively() = 0;

    virtual Status setEnum(const char* name, unsigned value) = 0;
    virtual Status setBool(const char* name, bool value) = 0;
    virtual Status setInt(const char* name, int value) = 0;
    virtual Status setFloat(const char* name, float value) = 0;
    virtual Status command(const char* name) = 0;
    [[nodiscard]] virtual std::optional<Feature> feature(const char* name) = 0;

    // The callback gets null when there is no frame after all. It is not called once stopGrabbing has returned.
    virtual Status registerImageCallback(std::function<void(const Image*)> callback) = 0;
    virtual Status startGrabbing() = 0;
    virtual Status stopGrabbing() = 0;

    [[nodiscard]] virtual Status convertToRgb(const Image& image, std::uint8_t* target, std::size_t targetSize) = 0;
};

// Empty also when the enumeration fails.
std::vector<DeviceInfo> enumerateDevices(Transports transports);

[[nodiscard]] Status createHandle(const DeviceInfo& device, std::unique_ptr<Handle>& handle);

} // namespace platform::sdk::mvs
