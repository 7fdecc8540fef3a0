// A Daheng Galaxy camera: monochrome, always free-running, and with the contrast done in software.
#include "cameras/devices/families/families.h"

#include "platform/sdk/galaxy.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace {

using namespace platform::sdk;
using galaxy::Command;
using galaxy::Enumeration;
using galaxy::Float;
using galaxy::Integer;

constexpr int continuousAcquisition = 2;

// Written in this order by open(), after the width and height have been read.
constexpr std::pair<Integer, int> fixedFeatures[] = {
    {Integer::SpeedLevel, 0},
    {Integer::HorizontalBinning, 2},
    {Integer::VerticalBinning, 2},
    {Integer::HorizontalDecimation, 2},
    {Integer::VerticalDecimation, 2},
    {Integer::OffsetX, 0},
    {Integer::OffsetY, 0},
};

class GalaxyDevice : public CameraDevice {
public:
    using CameraDevice::CameraDevice;

    std::optional<cv::Size> open() override
    {
        // info().index counts from zero and the library's devices from one, so camera 0 is opened
        // as 1.
        if (galaxy::openDevice(info().index + 1, m_handle) != ok)
            return std::nullopt;
        const int width = m_handle->get(Integer::Width);
        const int height = m_handle->get(Integer::Height);
        for (const auto& [feature, value] : fixedFeatures)
            m_handle->set(feature, value);
        m_handle->set(Enumeration::SharpnessMode, 1);
        m_handle->set(galaxy::Boolean::GammaEnable, true);
        return cv::Size(width, height);
    }

    void close() override { m_handle.reset(); }
    bool start() override { return m_handle->send(Command::AcquisitionStart) == ok; }
    void stop() override { m_handle->send(Command::AcquisitionStop); }

    // Waits up to frameWait for an image. When none comes, nothing is delivered and the next pass
    // tries again. The buffer holds one byte a pixel, and the contrast is adjusted in place before
    // delivery.
    NextPass acquire() override
    {
        m_image.resize(frames().size().area());
        if (m_handle->getImage(m_image.data(), m_image.size(), frameWait) == ok) {
            galaxy::adjustContrast(m_image.data(), m_image.data(), m_image.size(), m_contrast);
            frames().deliverGrey(m_image.data());
        }
        return NextPass::AfterPause;
    }

    void applyExposure(const ImageSettings& settings) override
    {
        // With automatic exposure on, the manual time is left alone. Otherwise the scaled time is
        // written, or the bare setting if the camera's range can't be read.
        m_handle->set(Enumeration::AutoExposure, settings.autoExposure);
        if (!settings.autoExposure && !setWhole(Float::ExposureTime, exposureScale, settings.exposure))
            m_handle->set(Float::ExposureTime, settings.exposure);
        m_handle->set(Enumeration::WideDynamicRange, settings.autoShading);
    }

    void applyGain(const ImageSettings& settings) override { setWhole(Float::Gain, gainScale, settings.gain); }

    void applySharpness(const ImageSettings& settings) override
    {
        setWhole(Float::Sharpness, sharpnessScale, settings.sharpness);
    }

    // A setting of 50 becomes 0, which leaves the middle neutral in sign: 80 gives 30 and 20 gives
    // -30. Only the upper end is capped, at 100. acquire() picks the value up with its next image.
    void applyContrast(const ImageSettings& settings) override { m_contrast = std::min(settings.contrast - 50, 100); }

    void applyGamma(const ImageSettings& settings) override
    {
        if (const auto range = m_handle->range(Float::Gamma))
            m_handle->set(Float::Gamma, gammaScale.toCamera(settings.gamma, *range));
    }

    // The request for an external trigger is ignored, and the modes are written for free running
    // either way. With restart set, acquisition is stopped around the writes and started again
    // after them.
    void applyTrigger(bool, bool restart) override
    {
        if (restart)
            m_handle->send(Command::AcquisitionStop);
        m_handle->set(Enumeration::AcquisitionMode, continuousAcquisition);
        m_handle->set(Enumeration::TriggerMode, 0);
        if (restart)
            m_handle->send(Command::AcquisitionStart);
    }

private:
    // False if the feature's range can't be read.
    bool setWhole(Float feature, SettingScale scale, int value)
    {
        // The scaled value loses its fraction, so 7.9 is written as 7. The result tells whether
        // the range was read, not whether the camera took the value.
        const auto range = m_handle->range(feature);
        if (range)
            m_handle->set(feature, std::trunc(scale.toCamera(value, *range)));
        return range.has_value();
    }

    // Empty until open() fills it and again after close(). The methods that talk to the camera use
    // it unchecked, so they may run only in between.
    std::unique_ptr<galaxy::Handle> m_handle;
    std::vector<uchar> m_image;
    // Atomic because the acquisition thread reads it in acquire() while applyContrast() may set it
    // from another thread.
    std::atomic<int> m_contrast{0};
};

} // namespace

std::unique_ptr<CameraDevice> makeGalaxyDevice(const DeviceContext& context)
{
    return std::make_unique<GalaxyDevice>(context);
}
