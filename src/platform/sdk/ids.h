// IDS uEye cameras: while one captures, the library keeps writing its newest frame into the image memory.
// A binding to libueye_api makes these calls:
//
//   numberOfCameras    is_GetNumberOfCameras
//   initCamera         is_InitCamera
//   ~Handle            is_FreeImageMem, is_ExitCamera
//   serialNumber       is_GetCameraInfo
//   maximumSize        is_GetSensorInfo
//   set                is_SetColorMode, is_SetAutoParameter, is_SetHardwareGamma, is_PixelClock,
//                      is_SetHardwareGain, is_Gamma
//   setExposure        is_Exposure
//   setAreaOfInterest  is_AOI
//   useImageMemory     is_AllocImageMem, is_SetImageMem
//   readImageMemory    is_GetImageInfo, for the number of the frame in the memory
//   captureVideo       is_CaptureVideo
//   stopLiveVideo      is_StopLiveVideo
#pragma once

#include "platform/sdk/sdk.h"

#include <QSize>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

namespace platform::sdk::ids {

// The whole-number settings.
enum class Setting { ColourMode, AutoGain, AutoShutter, HardwareGamma, PixelClock, HardwareGain, Gamma };

constexpr int monochromeColourMode = 6;

// Destroying the handle frees the image memory and exits the camera.
class Handle {
public:
    virtual ~Handle() = default;

    virtual QString serialNumber() = 0;
    virtual QSize maximumSize() = 0;

    // The gain goes to the master channel and the three colours alike.
    virtual Status set(Setting setting, int value) = 0;
    virtual Status setExposure(double milliseconds) = 0;
    virtual Status setAreaOfInterest(QSize size) = 0;

    // Allocates a black memory of one byte a pixel, and makes it the one that is captured into.
    [[nodiscard]] virtual Status useImageMemory(QSize size) = 0;
    // No frame is written while the reader runs. It is given the number of the frame in the memory, which counts
    // every frame that the camera took, from 1; 0 while it has taken none.
    virtual void readImageMemory(const std::function<void(const std::uint8_t*, std::uint64_t frame)>& reader) = 0;

    virtual Status captureVideo() = 0;
    virtual Status stopLiveVideo() = 0;
};

// 0 also when the library can't tell.
int numberOfCameras();

// The handle word that opens camera n, counted from 0, by its device id.
constexpr int byDeviceId(int n)
{
    return (n + 1) | 0x8000;
}

[[nodiscard]] Status initCamera(int handleWord, std::unique_ptr<Handle>& handle);

} // namespace platform::sdk::ids
