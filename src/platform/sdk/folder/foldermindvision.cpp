#include "platform/sdk/mindvision.h"

#include "platform/sdk/folder/folderdevice.h"

#include <QRegularExpression>
#include <opencv2/core.hpp>

#include <cstring>
#include <map>

namespace platform::sdk::mindvision {
namespace {

using namespace folder;

constexpr double factoryExposureTime = 20000;
constexpr int hardwareTrigger = 2;

struct SettingRow {
    const char* name;
    int factoryValue;
};

const std::map<Setting, SettingRow> settingRows{
    {Setting::WhiteBalanceMode, {"WhiteBalanceMode", 1}},
    {Setting::MediaType, {"MediaType", 0}},
    {Setting::OutputFormat, {"OutputFormat", static_cast<int>(PixelFormat::Rgb8)}},
    {Setting::Monochrome, {"Monochrome", 0}},
    {Setting::HorizontalMirror, {"HorizontalMirror", 0}},
    {Setting::VerticalMirror, {"VerticalMirror", 0}},
    {Setting::FrameSpeed, {"FrameSpeed", 1}},
    {Setting::TriggerMode, {"TriggerMode", 0}},
    {Setting::AutoExposure, {"AutoExposure", 1}},
    {Setting::AnalogGain, {"Gain", 40}},
    {Setting::Sharpness, {"Sharpness", 10}},
    {Setting::Contrast, {"Contrast", 100}},
    {Setting::Gamma, {"Gamma", 100}},
};

class FolderHandle : public Handle {
public:
    explicit FolderHandle(std::unique_ptr<FolderDevice> device) : m_device(std::move(device)) { useWholeSensor(); }

    Capability capability() override
    {
        const cv::Size sensor = m_device->sensorSize();
        return {!m_device->hasColourSensor(), sensor.width, sensor.height, {0, 1000}, {0, 200}, {0, 100}};
    }

    Resolution resolution() override { return m_resolution; }

    Status setResolution(const Resolution& resolution) override
    {
        const cv::Rect view = viewOf(resolution);
        const bool onSensor = (view & cv::Rect({}, m_device->sensorSize())) == view;
        if (!onSensor || view.size() != cv::Size(resolution.width, resolution.height))
            return failed;
        m_resolution = resolution;
        updateStream();
        return ok;
    }

    Status set(Setting setting, int value) override
    {
        const Status status = m_device->remember(settingRows.at(setting).name, value);
        if (setting == Setting::OutputFormat || setting == Setting::HorizontalMirror ||
            setting == Setting::VerticalMirror || setting == Setting::TriggerMode)
            updateStream();
        return status;
    }

    int get(Setting setting) override
    {
        const SettingRow& row = settingRows.at(setting);
        return m_device->setting(row.name).toInt(row.factoryValue);
    }

    Range<int> analogGainRange() override { return {8, 136}; }
    Status setExposureTime(double microseconds) override { return m_device->remember("ExposureTime", microseconds); }
    double exposureTime() override { return m_device->setting("ExposureTime").toDouble(factoryExposureTime); }
    Status balanceWhiteOnce() override { return m_device->remember("WhiteBalanced", true); }

    Status loadParameterSet(int) override
    {
        m_device->forgetSettings();
        useWholeSensor();
        return ok;
    }

    Status specialControl(int control, int value) override
    {
        return m_device->remember("Control" + QString::number(control, 16), value);
    }

    // Commands read "set_<name>(<value>)" and "get_<name>()". Those for a zone put its number first.
    std::optional<QByteArray> commonCall(const QByteArray& command, int replySize) override
    {
        const auto parts = QRegularExpression(R"(^(get|set)_(\w+)\((?:(\d+) ?)?(.*)\)$)").match(command);
        if (!parts.hasMatch() || !m_device->isConnected())
            return std::nullopt;
        const QString name = parts.captured(2) + parts.captured(3);
        if (parts.captured(1) == "set") {
            m_device->remember(name, parts.captured(4));
            return QByteArray();
        }
        const std::optional<QString> reply = parts.captured(2) == "user_roi_temp"
                                                 ? zoneTemperatures(parts.captured(3).toInt())
                                                 : m_device->setting(name).toString();
        return reply ? std::optional(reply->toLatin1().left(replySize)) : std::nullopt;
    }

    Status play() override { return m_device->start(); }
    Status stop() override { return m_device->stop(); }

    Status getImageBuffer(RawImage& image, std::chrono::milliseconds wait) override
    {
        // The camera has one buffer, and no image until it has that back.
        if (!m_lentImage.empty())
            return failed;
        m_lentImage = m_device->waitForFrame(wait);
        image = {m_lentImage.data, m_lentImage.cols, m_lentImage.rows};
        return statusOf(!m_lentImage.empty());
    }

    Status processImage(const RawImage& image, std::uint8_t* target, std::size_t targetSize) override
    {
        if (targetSize != m_lentImage.total() * m_lentImage.elemSize())
            return failed;
        std::memcpy(target, image.data, targetSize);
        return ok;
    }

    void releaseImageBuffer(const RawImage&) override { m_lentImage.release(); }

private:
    static cv::Rect viewOf(const Resolution& resolution)
    {
        return {resolution.left, resolution.top, resolution.viewWidth, resolution.viewHeight};
    }

    void useWholeSensor()
    {
        const cv::Size sensor = m_device->sensorSize();
        setResolution({0, 0, 0, sensor.width, sensor.height, sensor.width, sensor.height});
    }

    void updateStream()
    {
        m_device->setTriggered(get(Setting::TriggerMode) == hardwareTrigger);
        m_device->setEncoder([view = viewOf(m_resolution), format = PixelFormat(get(Setting::OutputFormat)),
                              horizontal = get(Setting::HorizontalMirror) != 0,
                              vertical = get(Setting::VerticalMirror) != 0](const cv::Mat& picture) {
            cv::Mat image = inPixelFormat(picture(view).clone(), format);
            if (horizontal)
                cv::flip(image, image, 1);
            if (vertical)
                cv::flip(image, image, 0);
            return image;
        });
    }

    std::optional<QString> zoneTemperatures(int zone)
    {
        const std::optional<Temperatures> degrees = m_device->temperatures(zone);
        if (!degrees || m_device->setting("user_roi_enable" + QString::number(zone)) != "true")
            return std::nullopt;
        return QString("%1 %2 %3").arg(int(degrees->maximum)).arg(int(degrees->average)).arg(int(degrees->minimum));
    }

    std::unique_ptr<FolderDevice> m_device;
    Resolution m_resolution;
    cv::Mat m_lentImage;
};

} // namespace

void initialise()
{
    // Folders need no preparing.
}

std::vector<DeviceInfo> enumerateDevices(std::size_t limit)
{
    std::vector<DeviceInfo> devices;
    for (const Description& camera : listCameras(Family::MindVision))
        if (devices.size() < limit)
            devices.push_back({camera.keys["product"].toString(), camera.serialNumber().left(32), camera.folder});
    return devices;
}

Status initCamera(const DeviceInfo& device, std::unique_ptr<Handle>& handle)
{
    std::unique_ptr<FolderDevice> opened = FolderDevice::open(device.location);
    if (!opened)
        return failed;
    handle = std::make_unique<FolderHandle>(std::move(opened));
    return ok;
}

} // namespace platform::sdk::mindvision
