// Stands in when no camera opens. It never delivers a frame, and every zone reads 0 degrees.
#include "cameras/devices/families/families.h"

namespace {

class SimulatedDevice : public CameraDevice {
public:
    using CameraDevice::CameraDevice;

    std::optional<cv::Size> open() override { return cv::Size(1920, 1080); }
    bool isThermal() const override { return true; }
    std::optional<ZoneTemperatures> readZone(int, int) override { return ZoneTemperatures{}; }
};

} // namespace

std::unique_ptr<CameraDevice> makeSimulatedDevice(const DeviceContext& context)
{
    return std::make_unique<SimulatedDevice>(context);
}
