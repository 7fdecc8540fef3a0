// A Hikvision network or thermal camera. The library's thread feeds the player, the player's thread leaves the newest
// picture here, and the acquisition thread converts it.
#include "cameras/devices/families/families.h"

#include "cameras/devices/network/login.h"
#include "cameras/devices/network/record.h"
#include "cameras/devices/network/thermometry.h"
#include "cameras/devices/network/yv12.h"
#include "core/wizardpara.h"
#include "platform/sdk/player.h"

#include <map>
#include <thread>
#include <utility>

namespace {

using namespace platform::sdk;
using namespace std::chrono_literals;
using network::Command;

constexpr int channel = 1;
constexpr int sourceBufferBytes = 46086480;

const cv::Size sizeWithoutCode(384, 288);
// Image sizes by the code that readImageSize() takes from the camera; a code not listed here gives
// sizeWithoutCode.
const std::map<int, cv::Size> gResolutionMap{
    {1, {352, 288}}, {3, {704, 576}}, {12, {384, 288}}, {19, {1280, 720}}, {76, {640, 512}},
};

namespace compression {
constexpr int conditionSize = 112;
constexpr RecordField<qint32> streamInfoSize{4};
constexpr RecordField<qint32> streamChannel{40};
constexpr int size = 116;
constexpr RecordField<quint8> shortCode{9};
constexpr RecordField<qint32> longCode{36};
constexpr int highestShortCode = 254;
} // namespace compression

namespace preview {
constexpr int size = 280;
constexpr RecordField<qint32> channel{0};
} // namespace preview

namespace parameters {
constexpr int size = 492;
constexpr RecordField<quint8> contrast{5};
constexpr RecordField<quint8> sharpness{6};
constexpr RecordField<quint8> enabled{11};
} // namespace parameters

class NetworkDevice : public CameraDevice {
public:
    using CameraDevice::CameraDevice;

    std::optional<cv::Size> open() override
    {
        m_library = network::initialise();
        // Both times are set before the login, so they are in force when it connects.
        m_library->setConnectTime(2s, 1);
        m_library->setReconnect(10s);
        m_session = logInToCamera(*m_library, info().address);
        if (!m_session)
            return std::nullopt;

        const cv::Size size = readImageSize();
        thermometry().HK_DVR_STDMode();
        configureThermometry();
        return size;
    }

    // The session goes before the library it was made from. Clearing the flag keeps a picture of
    // the old stream from being delivered after reopening. This is done without the lock, so
    // stop() must have ended the stream first.
    void close() override
    {
        m_session.reset();
        m_library.reset();
        m_hasNewPicture = false;
    }

    bool start() override
    {
        Record record(preview::size);
        record.set(preview::channel, channel);
        // The callback is set only if the stream has started. When either call fails, stop()
        // undoes what was done.
        const bool started =
            m_session->startRealPlay(record.bytes) &&
            m_session->setStreamCallback([this](auto kind, const QByteArray& data) { RealDataCallBack(kind, data); });
        if (!started)
            stop();
        return started;
    }

    void stop() override
    {
        // The stream must end before the player goes, because RealDataCallBack() uses m_port on
        // the library's thread without a lock.
        m_session->stopRealPlay();
        m_port.reset();
    }

    NextPass acquire() override
    {
        // Without a new picture nothing is delivered. The conversion reads m_converting, which
        // belongs to this thread, so the player can store its next picture meanwhile.
        if (takePicture())
            frames().deliver([this](cv::Mat& frame) {
                const auto convert = frames().isColour() ? YV12_to_RGB32 : YV12_to_Gray;
                return convert(m_converting.data(), frame.data, frame.cols, frame.rows, false);
            });
        return NextPass::AfterPause;
    }

    void applySharpness(const ImageSettings& settings) override
    {
        HK_DVR_SETCAMERAPARAMCFG(parameters::sharpness, settings.sharpness);
    }

    void applyContrast(const ImageSettings& settings) override
    {
        HK_DVR_SETCAMERAPARAMCFG(parameters::contrast, settings.contrast);
    }

    void focusOnce() override { m_session->focusOnePush(channel); }

    bool isThermal() const override { return true; }

    void configureThermometry() override
    {
        thermometry().HK_DVR_STDConfig(gpWPara->value(Word::TemperatureRange + slot()));
    }

    void setZones(const std::vector<TemperatureZone>& zones) override
    {
        thermometry().writeRules(zones, frames().size(), gpWPara->value(Word::Distance + slot()));
    }

    std::optional<ZoneTemperatures> readZone(int detection, int position) override
    {
        return thermometry().read(detection, position);
    }

private:
    Thermometry thermometry() { return {*m_session, channel}; }

    cv::Size readImageSize()
    {
        Record condition = Record::withSizeField(compression::conditionSize);
        condition.set(compression::streamInfoSize, 72);
        condition.set(compression::streamChannel, channel);
        Record record(compression::size);
        m_session->getDeviceConfig(Command::GetCompression, condition.bytes, record.bytes);

        const int longCode = record.get(compression::longCode);
        // The long code counts only above 254; otherwise the short one is used. A long code of 0
        // with a short one of 19 gives 1280 by 720. Codes missing from the map, such as 5, give
        // 384 by 288.
        const auto known = gResolutionMap.find(
            longCode > compression::highestShortCode ? longCode : record.get(compression::shortCode));
        return known != gResolutionMap.end() ? known->second : sizeWithoutCode;
    }

    // The camera is sent the whole record, so it is read first and one field changed; the other
    // parameters keep the values just read.
    void HK_DVR_SETCAMERAPARAMCFG(RecordField<quint8> field, int value)
    {
        Record record(parameters::size);
        m_session->getConfig(Command::GetCameraParameters, channel, record.bytes);
        record.set(field, value);
        record.set(parameters::enabled, 1);
        m_session->setConfig(Command::SetCameraParameters, channel, record.bytesOfOwnSize());
    }

    void RealDataCallBack(network::StreamData kind, const QByteArray& data)
    {
        // The first header opens the player, and later ones are ignored while it exists. If
        // opening failed, m_port is still null and the next header tries again. Payload that comes
        // without a player is dropped.
        if (kind == network::StreamData::Header && !m_port)
            m_port = openPlayer(data);
        if (kind != network::StreamData::Payload || data.isEmpty() || !m_port || m_port->inputData(data))
            return;
        const int error = m_port->lastError();
        qInfo("The player refused stream data, error code: %d", error);
        // Sleeping here holds up the library's thread, which gives the player two seconds to empty
        // its buffer. The refused data isn't offered again.
        if (error == player::bufferFullError)
            std::this_thread::sleep_for(2s);
    }

    std::unique_ptr<player::Port> openPlayer(const QByteArray& header)
    {
        std::unique_ptr<player::Port> port = player::getPort();
        const auto display = [this](const uchar* picture, std::size_t length) { DisplayCBFunEx(picture, length); };
        // The callback and the single display buffer are set before play(), so the first picture
        // already reaches DisplayCBFunEx(). On failure the port is released as it goes out of
        // scope.
        if (!port || !port->openStream(header, sourceBufferBytes) || !port->setDisplayCallback(display) ||
            !port->setDisplayBuffers(1))
            return nullptr;
        if (!port->play()) {
            qInfo("The player did not start, error code: %d", port->lastError());
            return nullptr;
        }
        return port;
    }

    void DisplayCBFunEx(const uchar* picture, std::size_t length)
    {
        // YV12 takes one and a half bytes a pixel: 384 by 288 needs 165,888. A shorter picture is
        // dropped, since the conversion would read past its end; of a longer one only this much is
        // kept.
        const std::size_t needed = frames().size().area() * std::size_t(3) / 2;
        if (length < needed)
            return;
        const std::lock_guard lock(m_pictureMutex);
        // Overwrites a picture that hasn't been taken yet, so the acquisition thread gets the
        // newest one and may miss others.
        m_picture.assign(picture, picture + needed);
        m_hasNewPicture = true;
    }

    bool takePicture()
    {
        const std::lock_guard lock(m_pictureMutex);
        // Swapping the buffers avoids a copy under the lock and leaves the old one for the next
        // picture. The flag is cleared as it is returned, so a picture is taken only once.
        if (m_hasNewPicture)
            m_converting.swap(m_picture);
        return std::exchange(m_hasNewPicture, false);
    }

    // Guards m_picture and m_hasNewPicture, which the player's thread and the acquisition thread
    // share.
    std::mutex m_pictureMutex;
    std::vector<uchar> m_picture;
    bool m_hasNewPicture = false;
    std::vector<uchar> m_converting;

    std::unique_ptr<network::Library> m_library;
    std::unique_ptr<player::Port> m_port; // The library's thread has it while the stream runs.
    // Declared last and so destroyed first: the session goes while the player and the library that
    // it relies on still exist.
    std::unique_ptr<network::Session> m_session;
};

} // namespace

std::unique_ptr<CameraDevice> makeNetworkDevice(const DeviceContext& context)
{
    return std::make_unique<NetworkDevice>(context);
}
