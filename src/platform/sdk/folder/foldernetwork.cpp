#include "platform/sdk/network.h"

#include "platform/sdk/folder/framepump.h"

#include <QtEndian>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <utility>

namespace platform::sdk::network {
namespace {

using namespace folder;

enum Error { WrongLogin = 1, NoConnection = 7, Refused = 17 };

constexpr int servicePort = 8000;
constexpr int localAddressLimit = 16;

thread_local int lastErrorOfThread = 0;

bool fail(Error error)
{
    lastErrorOfThread = error;
    return false;
}

struct StreamSize {
    char code;
    cv::Size size;
};

// A picture of any other size is scaled to that of the first entry.
const StreamSize streamSizes[] = {
    {0, {384, 288}}, {1, {352, 288}}, {3, {704, 576}}, {12, {384, 288}}, {19, {1280, 720}}, {76, {640, 512}},
};

const StreamSize& streamSizeFor(cv::Size sensor)
{
    const auto match = std::find_if(std::next(std::begin(streamSizes)), std::end(streamSizes),
                                    [sensor](const StreamSize& entry) { return entry.size == sensor; });
    return match != std::end(streamSizes) ? *match : streamSizes[0];
}

// The stream is not compressed: each payload is one picture, the planes Y, Cr and Cb in one row.
cv::Mat toYv12(const cv::Mat& picture)
{
    const cv::Size size = streamSizeFor(picture.size()).size;
    cv::Mat colours;
    cv::resize(inPixelFormat(picture, PixelFormat::Rgb8), colours, size, 0, 0, cv::INTER_AREA);
    cv::cvtColor(colours, colours, cv::COLOR_RGB2YCrCb);
    std::vector<cv::Mat> planes;
    cv::split(colours, planes);
    for (std::size_t i = 0; i < planes.size(); ++i) {
        cv::resize(planes[i], planes[i], i == 0 ? size : size / 2, 0, 0, cv::INTER_AREA);
        planes[i] = planes[i].reshape(1, 1);
    }
    cv::Mat payload;
    cv::hconcat(planes, payload);
    return payload;
}

QString addressOf(const Description& camera)
{
    return camera.keys["address"].toString("192.168.1.64");
}

// A record is kept, as hexadecimal digits, under the number of the command that reads it. The next number writes it.
QString recordName(int readCommand)
{
    return "Record" + QString::number(readCommand);
}

class FolderSession : public Session {
public:
    explicit FolderSession(std::unique_ptr<FolderDevice> device) : m_device(std::move(device))
    {
        m_device->setEncoder(toYv12);
    }

    QString serialNumber() override { return m_device->description().serialNumber().left(48); }

    bool getConfig(Command command, int channel, QByteArray& record) override
    {
        return command == Command::GetRuleTemperature ? readTemperatures(channel, record) : read(command, record);
    }

    bool getDeviceConfig(Command command, const QByteArray&, QByteArray& record) override
    {
        constexpr int resolutionCodeAt = 9;
        if (command != Command::GetCompression || record.size() <= resolutionCodeAt)
            return fail(Refused);
        record[resolutionCodeAt] = streamSizeFor(m_device->sensorSize()).code;
        return isReachable();
    }

    bool setConfig(Command command, int, const QByteArray& record) override { return write(command, record); }

    bool getStandardConfig(Command command, const QByteArray&, QByteArray& record) override
    {
        return read(command, record);
    }

    bool setStandardConfig(Command command, const QByteArray&, const QByteArray& record) override
    {
        return write(command, record);
    }

    bool focusOnePush(int channel) override
    {
        return m_device->remember("FocusedChannel", channel) == ok || fail(NoConnection);
    }

    bool startRealPlay(const QByteArray&) override
    {
        const QJsonObject keys = readJson(m_device->description().folder + '/' + descriptionFile);
        m_playing = isReachable() && (!keys["refusesToStream"].toBool() || fail(Refused));
        return m_playing;
    }

    bool setStreamCallback(std::function<void(StreamData, const QByteArray&)> callback) override
    {
        if (!m_playing)
            return fail(Refused);
        m_pump.emplace(*m_device, [callback, begun = false](const cv::Mat& payload) mutable {
            if (!std::exchange(begun, true))
                callback(StreamData::Header, "YV12");
            callback(StreamData::Payload, QByteArray::fromRawData(payload.ptr<char>(), payload.cols));
        });
        return true;
    }

    void stopRealPlay() override
    {
        m_pump.reset();
        m_playing = false;
    }

private:
    bool isReachable() { return m_device->isConnected() || fail(NoConnection); }

    QByteArray stored(Command command) const
    {
        return QByteArray::fromHex(m_device->setting(recordName(static_cast<int>(command))).toString().toLatin1());
    }

    // A record that was never written holds nothing but its size.
    bool read(Command command, QByteArray& record)
    {
        if (!isReachable())
            return false;
        if (const QByteArray kept = stored(command); kept.size() == record.size())
            record = kept;
        else
            qToLittleEndian<qint32>(record.size(), record.data());
        return true;
    }

    bool write(Command command, const QByteArray& record)
    {
        if (record.size() < 4 || qFromLittleEndian<qint32>(record.constData()) != record.size())
            return fail(Refused);
        return m_device->remember(recordName(static_cast<int>(command) - 1), QString(record.toHex())) == ok ||
               fail(NoConnection);
    }

    bool hasRule(int id) const
    {
        constexpr int firstRuleAt = 8;
        constexpr int ruleSize = 204;
        const QByteArray preset = stored(Command::GetThermometryPreset);
        for (int at = firstRuleAt; at + ruleSize <= preset.size(); at += ruleSize)
            if (preset[at] != '\0' && preset[at + 1] == id)
                return true;
        return false;
    }

    bool readTemperatures(int rule, QByteArray& record)
    {
        const std::optional<Temperatures> degrees = m_device->temperatures(rule);
        if (!degrees || !hasRule(rule))
            return fail(Refused);
        const float values[] = {float(degrees->maximum), float(degrees->minimum), float(degrees->average)};
        record.replace(0, sizeof values, reinterpret_cast<const char*>(values), sizeof values);
        return true;
    }

    std::unique_ptr<FolderDevice> m_device;
    bool m_playing = false;
    std::optional<FramePump> m_pump;
};

class FolderLibrary : public Library {
public:
    // The host has an address wherever a camera is plugged in.
    std::optional<QStringList> localAddresses() override
    {
        QStringList addresses;
        for (const Description& camera : listCameras(Family::Network))
            addresses << camera.keys["hostAddress"].toString(addressOf(camera).section('.', 0, 2) + ".10");
        addresses.removeDuplicates();
        return addresses.mid(0, localAddressLimit);
    }

    // A folder is reached at once and by any route.
    void selectLocalAddress(int) override {}
    void setConnectTime(std::chrono::milliseconds, int) override {}
    void setReconnect(std::chrono::milliseconds) override {}

    std::unique_ptr<Session> logIn(const Login& login) override
    {
        lastErrorOfThread = NoConnection;
        for (const Description& camera : listCameras(Family::Network)) {
            if (addressOf(camera) != login.address || login.port != servicePort)
                continue;
            if (login.user != "admin" || camera.keys["password"].toString(login.password) != login.password)
                lastErrorOfThread = WrongLogin;
            else if (auto device = FolderDevice::open(camera.folder, FolderDevice::Access::Shared))
                return std::make_unique<FolderSession>(std::move(device));
        }
        return nullptr;
    }
};

} // namespace

std::unique_ptr<Library> initialise()
{
    return std::make_unique<FolderLibrary>();
}

void setUpLog(int, const QString&)
{
    // Folders have nothing to log.
}

int lastError()
{
    return lastErrorOfThread;
}

} // namespace platform::sdk::network
