// An IDS uEye camera, run as a monochrome one. The library keeps its newest frame in one image memory, and numbers
// the frames, so that one that looks the same as the last is still told from it.
#include "cameras/devices/families/families.h"

#include "platform/sdk/ids.h"

#include <algorithm>
#include <cstdint>

namespace {

using namespace platform::sdk;
using ids::Setting;

constexpr int openingPixelClock = 5;

class IdsDevice : public CameraDevice {
public:
    using CameraDevice::CameraDevice;

    std::optional<cv::Size> open() override
    {
        if (ids::initCamera(ids::byDeviceId(info().index), m_handle) != ok)
            return std::nullopt;
        m_handle->set(Setting::ColourMode, ids::monochromeColourMode);
        // This one size serves the image memory, the area of interest, m_lastImage and the
        // returned frame size. They must stay equal, since acquire() copies as many bytes as
        // m_lastImage holds, one for each pixel.
        const QSize size = m_handle->maximumSize();
        if (m_handle->useImageMemory(size) != ok)
            return std::nullopt;
        m_handle->setAreaOfInterest(size);
        m_handle->set(Setting::AutoGain, false);
        m_handle->set(Setting::AutoShutter, false);
        m_handle->set(Setting::HardwareGamma, true);
        m_handle->set(Setting::PixelClock, openingPixelClock);

        m_lastImage.assign(std::size_t(size.width()) * size.height(), 0);
        // Forgets the numbering of an earlier opening. A frame numbered 0 counts as already seen.
        m_lastFrame = 0;
        return cv::Size(size.width(), size.height());
    }

    void close() override { m_handle.reset(); }
    bool start() override { return m_handle->captureVideo() == ok; }
    void stop() override { m_handle->stopLiveVideo(); }

    NextPass acquire() override
    {
        // Stays false if the library doesn't call back or its frame number is unchanged. With 41
        // as the last number, another 41 is passed over, while 44 is copied and the frames between
        // are skipped.
        bool taken = false;
        m_handle->readImageMemory([&](const uchar* memory, std::uint64_t frame) {
            taken = frame != m_lastFrame;
            m_lastFrame = frame;
            if (taken)
                std::copy_n(memory, m_lastImage.size(), m_lastImage.begin());
        });
        // Delivery works on the copy, after readImageMemory() has returned, so the library's
        // memory isn't needed while the frame is handed on.
        if (taken)
            frames().deliverGrey(m_lastImage.data());
        return NextPass::AfterPause;
    }

    void applyExposure(const ImageSettings& settings) override { m_handle->setExposure(settings.exposure); }
    void applyGain(const ImageSettings& settings) override { m_handle->set(Setting::HardwareGain, settings.gain); }
    void applyGamma(const ImageSettings& settings) override { m_handle->set(Setting::Gamma, settings.gamma); }
    // Replaces the pixel clock that open() chose.
    void applySpeed(int speed) override { m_handle->set(Setting::PixelClock, speed); }

private:
    // Set by open() and emptied by close(); the other overrides use it without a check.
    std::unique_ptr<ids::Handle> m_handle;
    std::vector<uchar> m_lastImage;
    std::uint64_t m_lastFrame = 0;
};

} // namespace

std::unique_ptr<CameraDevice> makeIdsDevice(const DeviceContext& context)
{
    return std::make_unique<IdsDevice>(context);
}
