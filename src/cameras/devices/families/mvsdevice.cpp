// A Hikvision MVS camera. Its frames arrive on the library's thread, so the acquisition thread has nothing to do.
#include "cameras/devices/families/families.h"

#include "cameras/devices/devicelists.h"
#include "core/globals.h"

namespace {

using namespace platform::sdk;

constexpr unsigned off = 0;
constexpr unsigned on = 1;
constexpr unsigned timedExposure = 0;
constexpr unsigned firstTriggerLine = 0;
constexpr unsigned balanceOnce = 2;

class MvsDevice : public CameraDevice {
public:
    using CameraDevice::CameraDevice;

    std::optional<cv::Size> open() override
    {
        const mvs::DeviceInfo* device = findDevice(gDevList, info());
        // The order matters: a missing entry ends the test before it is dereferenced, and the
        // handle is opened only once createHandle() has made it.
        if (!device || mvs::createHandle(*device, m_handle) != ok || m_handle->openExclusively() != ok)
            return std::nullopt;

        // Comes before the size is read, because the user set can bring its own width and height.
        loadUserSet();
        const auto width = m_handle->feature("Width");
        const auto height = m_handle->feature("Height");
        if (!width || !height)
            return std::nullopt;
        // The callback holds this object and runs on the library's thread, so the object must
        // outlive the handle. It is registered here, before start() lets frames come.
        m_handle->registerImageCallback([this](const mvs::Image* image) { ImageCallBack(image); });
        selectPixelFormat();
        return cv::Size(static_cast<int>(width->current), static_cast<int>(height->current));
    }

    void close() override { m_handle.reset(); }
    bool start() override { return m_handle->startGrabbing() == ok; }
    void stop() override { m_handle->stopGrabbing(); }

    void applyExposure(const ImageSettings& settings) override
    {
        // Automatic exposure goes off before the time is written, since cameras of this kind lock
        // ExposureTime while it is on. settings.autoExposure isn't consulted.
        m_handle->setEnum("ExposureMode", timedExposure);
        m_handle->setEnum("ExposureAuto", off);
        m_handle->setFloat("ExposureTime", static_cast<float>(settings.exposure * microsecondsPerExposureStep));
    }

    void applyGain(const ImageSettings& settings) override
    {
        // A camera without a readable Gain keeps its value, though automatic gain is still
        // switched off.
        const auto gain = m_handle->feature("Gain");
        m_handle->setEnum("GainAuto", off);
        if (gain)
            m_handle->setFloat("Gain", static_cast<float>(gainScale.toCamera(settings.gain, gain->range)));
    }

    void applySharpness(const ImageSettings& settings) override
    {
        if (const auto sharpness = m_handle->feature("Sharpness"))
            m_handle->setInt("Sharpness",
                             static_cast<int>(sharpnessScale.toCamera(settings.sharpness, sharpness->range)));
    }

    void applyGamma(const ImageSettings& settings) override
    {
        if (const auto gamma = m_handle->feature("Gamma"))
            m_handle->setFloat("Gamma", static_cast<float>(gammaScale.toCamera(settings.gamma, gamma->range)));
    }

    void balanceWhite() override { m_handle->setEnum("BalanceWhiteAuto", balanceOnce); }
    bool hasTriggerInput() const override { return true; }

    void applyTrigger(bool external, bool) override
    {
        // The source is chosen only for an external trigger; on the way back to free running it
        // keeps its last value.
        m_handle->setEnum("TriggerMode", external ? on : off);
        if (external)
            m_handle->setEnum("TriggerSource", firstTriggerLine);
    }

    // Speeds up to 4 are the steps of other families, not frame rates.
    void applySpeed(int speed) override
    {
        // The rate has an effect only while it is enabled. Speeds 1 to 4 all give 20 frames a
        // second; from 5 on the speed is the rate, so 30 gives 30.
        m_handle->setBool("AcquisitionFrameRateEnable", true);
        m_handle->setFloat("AcquisitionFrameRate", static_cast<float>(speed <= 4 ? 20 : speed));
    }

    bool reloadsForDefaults() const override { return true; }

    // Reloads the user set, chooses the pixel format again because the set may have changed it,
    // and reads the camera's values into the settings. A feature that can't be read leaves its
    // setting as it was.
    void restoreDefaults(ImageSettings& settings) override
    {
        loadUserSet();
        selectPixelFormat();
        if (const auto exposure = m_handle->feature("ExposureTime"))
            settings.exposure = static_cast<int>(exposure->current / microsecondsPerExposureStep);
        readBack("Gain", gainScale, settings.gain);
        readBack("Sharpness", sharpnessScale, settings.sharpness);
        readBack("Gamma", gammaScale, settings.gamma);
    }

private:
    void loadUserSet()
    {
        // The selector says which set the command loads, so it goes first. Sharpness and gamma are
        // enabled after the load, which could otherwise switch them off again.
        m_handle->setEnum("UserSetSelector", 0);
        m_handle->command("UserSetLoad");
        m_handle->setBool("SharpnessEnable", true);
        m_handle->setBool("GammaEnable", true);
    }

    // Only a colour sensor accepts the mosaic.
    void selectPixelFormat()
    {
        const auto select = [this](PixelFormat format) {
            return m_handle->setEnum("PixelFormat", static_cast<unsigned>(format)) == ok;
        };
        // The mosaic is tried only in colour mode. If it is refused, or colour is off, the camera
        // sends Mono8, which ImageCallBack() delivers as grey.
        if (!gisColor || !select(PixelFormat::BayerRG8))
            select(PixelFormat::Mono8);
    }

    void readBack(const char* name, SettingScale scale, int& setting)
    {
        if (const auto feature = m_handle->feature(name))
            setting = scale.fromCamera(feature->current, feature->range, setting);
    }

    void ImageCallBack(const mvs::Image* image)
    {
        const cv::Size size = frames().size();
        // Drops an absent image, one of another size, and one with less than a byte for each
        // pixel, which would be read past its end. At 1920 by 1080 at least 2,073,600 bytes are
        // needed.
        if (!image || cv::Size(image->width, image->height) != size || image->length < std::size_t(size.area()))
            return;
        // Without colour frames the data is handed on as it came, unconverted. The length check
        // above covers this path, which reads one byte a pixel.
        if (image->format == PixelFormat::Mono8 || !frames().isColour()) {
            frames().deliverGrey(image->data);
            return;
        }
        m_rgb.resize(size.area() * std::size_t(3));
        // An image that can't be converted is dropped.
        if (m_handle->convertToRgb(*image, m_rgb.data(), m_rgb.size()) == ok)
            frames().deliverRgb(m_rgb.data());
    }

    std::vector<uchar> m_rgb;
    // Declared after m_rgb and so destroyed before it: the buffer that the callback writes to is
    // still there while the handle goes.
    std::unique_ptr<mvs::Handle> m_handle;
};

} // namespace

std::unique_ptr<CameraDevice> makeMvsDevice(const DeviceContext& context)
{
    return std::make_unique<MvsDevice>(context);
}
