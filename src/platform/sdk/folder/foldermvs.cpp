#include "platform/sdk/mvs.h"

#include "platform/sdk/folder/framepump.h"

#include <QFile>
#include <opencv2/imgproc.hpp>

#include <arpa/inet.h>
#include <map>

namespace platform::sdk::mvs {
namespace {

using namespace folder;

constexpr std::size_t deviceLimit = 256;

// The features that have a range, as user set 0 has them.
const std::map<QString, Feature> rangedFeatures{
    {"ExposureTime", {20000, {15, 10000000}}},
    {"Gain", {4, {0, 16}}},
    {"Sharpness", {10, {0, 100}}},
    {"Gamma", {1, {0, 4}}},
};

std::uint32_t toAddress(const QJsonValue& text, std::uint32_t fallback = 0)
{
    in_addr address{};
    return inet_pton(AF_INET, text.toString().toLatin1().constData(), &address) == 1 ? ntohl(address.s_addr) : fallback;
}

QString toText(std::uint32_t address)
{
    return QString("%1.%2.%3.%4")
        .arg(address >> 24)
        .arg(address >> 16 & 255)
        .arg(address >> 8 & 255)
        .arg(address & 255);
}

DeviceInfo infoOf(const Description& camera)
{
    const QJsonObject& keys = camera.keys;
    DeviceInfo info;
    info.manufacturer = keys["manufacturer"].toString("Hikvision");
    info.serialNumber = camera.serialNumber().left(16);
    info.address = toAddress(keys["address"]);
    info.subnetMask = toAddress(keys["mask"], 0xFFFFFF00);
    info.hostAddress = toAddress(keys["hostAddress"], (info.address & info.subnetMask) + 1);
    info.location = camera.folder;
    return info;
}

class FolderHandle : public Handle {
public:
    explicit FolderHandle(DeviceInfo info) : m_info(std::move(info)) {}

    Status forceIp(std::uint32_t address, std::uint32_t subnetMask, std::uint32_t gateway) override
    {
        const QString path = m_info.location + '/' + descriptionFile;
        QJsonObject keys = readJson(path);
        keys["address"] = toText(address);
        keys["mask"] = toText(subnetMask);
        keys["gateway"] = toText(gateway);
        return statusOf(writeJson(path, keys));
    }

    Status openExclusively() override
    {
        if (((m_info.address ^ m_info.hostAddress) & m_info.subnetMask) == 0)
            m_device = FolderDevice::open(m_info.location);
        return statusOf(m_device != nullptr);
    }

    Status setEnum(const char* name, unsigned value) override
    {
        if (!m_device)
            return failed;
        if (name == QLatin1String("PixelFormat") && !selectFormat(static_cast<PixelFormat>(value)))
            return failed;
        if (name == QLatin1String("TriggerMode"))
            m_device->setTriggered(value != 0);
        return remember(name, static_cast<qint64>(value));
    }

    Status setBool(const char* name, bool value) override { return remember(name, value); }
    Status setInt(const char* name, int value) override { return setNumber(name, value); }
    Status setFloat(const char* name, float value) override { return setNumber(name, value); }

    Status command(const char* name) override
    {
        if (!m_device || m_pump || name != QLatin1String("UserSetLoad"))
            return failed;
        m_device->forgetSettings();
        return statusOf(selectFormat(PixelFormat::Mono8));
    }

    std::optional<Feature> feature(const char* name) override
    {
        if (!m_device || !m_device->isConnected())
            return std::nullopt;
        const auto fixedAt = [](double value) { return Feature{value, {value, value}}; };
        if (name == QLatin1String("Width"))
            return fixedAt(m_device->sensorSize().width);
        if (name == QLatin1String("Height"))
            return fixedAt(m_device->sensorSize().height);
        const auto known = rangedFeatures.find(name);
        if (known == rangedFeatures.end())
            return std::nullopt;
        return Feature{m_device->setting(name).toDouble(known->second.current), known->second.range};
    }

    Status registerImageCallback(std::function<void(const Image*)> callback) override
    {
        m_callback = std::move(callback);
        return ok;
    }

    Status startGrabbing() override
    {
        if (!m_device || !m_callback || !m_device->isConnected())
            return failed;
        if (!m_pump)
            m_pump.emplace(*m_device, [callback = m_callback, format = m_format](const cv::Mat& frame) {
                const Image image{frame.data, frame.total(), frame.cols, frame.rows, format};
                callback(&image);
            });
        return ok;
    }

    Status stopGrabbing() override
    {
        m_pump.reset();
        return ok;
    }

    Status convertToRgb(const Image& image, std::uint8_t* target, std::size_t targetSize) override
    {
        const cv::Mat source(image.height, image.width, CV_8UC1, const_cast<std::uint8_t*>(image.data));
        if (image.length < source.total() || targetSize < source.total() * 3)
            return failed;
        // OpenCV names a mosaic by its second row and column.
        cv::cvtColor(source, cv::Mat(source.size(), CV_8UC3, target),
                     image.format == PixelFormat::BayerRG8 ? cv::COLOR_BayerBG2RGB : cv::COLOR_GRAY2RGB);
        return ok;
    }

private:
    Status remember(const char* name, const QJsonValue& value)
    {
        return m_device ? m_device->remember(name, value) : failed;
    }

    Status setNumber(const char* name, double value)
    {
        const std::optional<Feature> known = feature(name);
        if (known && (value < known->range.minimum || value > known->range.maximum))
            return failed;
        return remember(name, value);
    }

    bool selectFormat(PixelFormat format)
    {
        const bool offered =
            format == PixelFormat::Mono8 || (format == PixelFormat::BayerRG8 && m_device->hasColourSensor());
        if (m_pump || !offered)
            return false;
        m_format = format;
        m_device->setEncoder([format](const cv::Mat& picture) { return inPixelFormat(picture, format); });
        return true;
    }

    DeviceInfo m_info;
    PixelFormat m_format = PixelFormat::Mono8;
    std::function<void(const Image*)> m_callback;
    std::unique_ptr<FolderDevice> m_device;
    std::optional<FramePump> m_pump;
};

} // namespace

std::vector<DeviceInfo> enumerateDevices(Transports transports)
{
    std::vector<DeviceInfo> devices;
    for (const Description& camera : listCameras(Family::Mvs)) {
        const bool wanted = transports == Transports::GigEAndUsb || camera.keys.contains("address");
        if (wanted && devices.size() < deviceLimit)
            devices.push_back(infoOf(camera));
    }
    return devices;
}

Status createHandle(const DeviceInfo& device, std::unique_ptr<Handle>& handle)
{
    if (!QFile::exists(device.location))
        return failed;
    handle = std::make_unique<FolderHandle>(device);
    return ok;
}

} // namespace platform::sdk::mvs
