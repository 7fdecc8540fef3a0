// Daheng Galaxy cameras: features go by number, and the caller polls for monochrome images.
// A binding to libgxiapi makes these calls:
//
//   initialise           GXInitLib
//   updateDeviceList     GXUpdateDeviceList, GXGetAllDeviceBaseInfo
//   openDevice, ~Handle  GXOpenDeviceByIndex, GXCloseDevice
//   get, range           GXGetInt, GXGetFloatRange
//   set                  GXSetInt, GXSetFloat, GXSetEnum, GXSetBool
//   send                 GXSendCommand
//   getImage             GXGetImage
//   adjustContrast       DxContrast
#pragma once

#include "platform/sdk/sdk.h"

#include <QStringList>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>

namespace platform::sdk::galaxy {

// A feature's id is its number plus the mark of its kind.
enum class Integer {
    Width = 0x10000000 + 1002,
    Height,
    OffsetX,
    OffsetY,
    HorizontalBinning = 0x10000000 + 1008,
    VerticalBinning,
    HorizontalDecimation,
    VerticalDecimation,
    SpeedLevel = 0x10000000 + 3003,
};
enum class Float {
    ExposureTime = 0x20000000 + 3009,
    Gain = 0x20000000 + 5011,
    Gamma = 0x20000000 + 5015,
    Sharpness = 0x20000000 + 6027,
};
enum class Enumeration {
    AcquisitionMode = 0x30000000 + 3000,
    TriggerMode = 0x30000000 + 3005,
    AutoExposure = 0x30000000 + 3010,
    SharpnessMode = 0x30000000 + 6026,
    WideDynamicRange = 0x30000000 + 14000,
};
enum class Boolean { GammaEnable = 0x40000000 + 5013 };
enum class Command { AcquisitionStart = 0x70000000 + 3001, AcquisitionStop };

// Destroying the handle closes the device.
class Handle {
public:
    virtual ~Handle() = default;

    virtual int get(Integer feature) = 0;
    virtual std::optional<Range<double>> range(Float feature) = 0;
    virtual Status set(Integer feature, int value) = 0;
    virtual Status set(Float feature, double value) = 0;
    virtual Status set(Enumeration feature, int value) = 0;
    virtual Status set(Boolean feature, bool value) = 0;
    virtual Status send(Command command) = 0;

    // One byte a pixel. Fails also for a frame that arrived incomplete.
    [[nodiscard]] virtual Status getImage(std::uint8_t* target, std::size_t size, std::chrono::milliseconds wait) = 0;
};

[[nodiscard]] Status initialise();
[[nodiscard]] Status updateDeviceList(QStringList& serialNumbers, std::chrono::milliseconds timeout);
// Devices are numbered from 1, in the order of the list.
[[nodiscard]] Status openDevice(int number, std::unique_ptr<Handle>& handle);

// The contrast runs from -50 to 100; 0 changes nothing. The target may be the source.
void adjustContrast(const std::uint8_t* source, std::uint8_t* target, std::size_t size, int contrast);

} // namespace platform::sdk::galaxy
