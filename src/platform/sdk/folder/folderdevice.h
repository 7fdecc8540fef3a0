// A camera that is served from a folder of /dev/cameras. Every family's layer is built on it.
//
//   camera.json        "type" and "serial", and if need be
//                        "colour"           whether the sensor sees colour; else as frame.png has it
//                        "refusesToOpen"    true for a camera that is listed but can't be opened
//                        "product"          MindVision: the product name
//                        "manufacturer"     MVS: the maker's name
//                        "address"          MVS: makes it a GigE camera; network: where it answers (192.168.1.64)
//                        "mask"             MVS: its subnet mask (255.255.255.0)
//                        "hostAddress"      the host's interface that reaches it; else one in its own subnet
//                        "password"         network: the only one that it accepts
//                        "refusesToStream"  network: true for a camera whose stream does not start
//   frame.png          what it sees; the picture's size is the sensor's
//   temperatures.json  per zone number, or "0" for every zone: [minimum, average, maximum]
//   settings.json      what it has been set to; written by the camera
//   stalled            while this file is there, the camera stays connected but delivers nothing, as a stream that
//                      has stopped
//
// The image settings are remembered but leave the picture as it is. Moving the folder away unplugs the camera.
#pragma once

#include "platform/sdk/folder/family.h"
#include "platform/sdk/sdk.h"

#include <QJsonObject>
#include <QString>
#include <opencv2/core/mat.hpp>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <tuple>
#include <vector>

namespace platform::sdk::folder {

constexpr char camerasFolder[] = "/dev/cameras";
constexpr char descriptionFile[] = "camera.json";
constexpr char pictureFile[] = "frame.png";
constexpr char temperaturesFile[] = "temperatures.json";
constexpr char settingsFile[] = "settings.json";
constexpr char stallFile[] = "stalled";

// The one failure that a folder knows.
constexpr Status failed = -1;

constexpr Status statusOf(bool succeeded)
{
    return succeeded ? ok : failed;
}

struct Description {
    QString folder;
    QJsonObject keys;

    QString serialNumber() const { return keys["serial"].toString(); }
};

// In the order of the folders' names.
std::vector<Description> listCameras(Family family);

// Empty for a file that can't be read.
QJsonObject readJson(const QString& path);
// A reader sees the old file or the new one. Unlike replaceFile this does not wait for the disk.
bool writeJson(const QString& path, const QJsonObject& object);

// A grey or blue-green-red picture as a camera hands it out.
cv::Mat inPixelFormat(const cv::Mat& picture, PixelFormat format);

struct Temperatures {
    double minimum;
    double average;
    double maximum;
};

class FolderDevice {
public:
    enum class Access { Exclusive, Shared };
    using Clock = std::chrono::steady_clock;
    // Makes what the camera sends out of what it sees. Runs once per picture, not per frame.
    using Encoder = std::function<cv::Mat(const cv::Mat&)>;

    // Null if the camera is away, has no picture, refuses, or is taken.
    static std::unique_ptr<FolderDevice> open(const QString& folder, Access access = Access::Exclusive);

    FolderDevice(Description description, cv::Size sensorSize, bool colourSensor);
    ~FolderDevice();
    Q_DISABLE_COPY_MOVE(FolderDevice)

    const Description& description() const { return m_description; }
    cv::Size sensorSize() const { return m_sensorSize; }
    bool hasColourSensor() const { return m_colourSensor; }
    // Once the camera was missed, it stays away for this object.
    bool isConnected();

    Status remember(const QString& name, const QJsonValue& value);
    QJsonValue setting(const QString& name) const;
    void forgetSettings();
    std::optional<Temperatures> temperatures(int zone);

    void setEncoder(Encoder encoder);
    // A triggered camera delivers each picture once.
    void setTriggered(bool triggered);
    Status start();
    Status stop();
    // The next frame, or an empty one if there is none in time. For one thread at a time.
    cv::Mat waitForFrame(std::chrono::milliseconds wait);

private:
    using FileVersion = std::tuple<unsigned long, long, long, long>;

    QString file(const char* name) const;
    bool waitForNextTick(std::chrono::milliseconds wait);
    bool reloadPicture();

    const Description m_description;
    const cv::Size m_sensorSize;
    const bool m_colourSensor;
    int m_exclusiveLock = -1;

    mutable std::mutex m_mutex;
    std::condition_variable m_streamingChanged;
    QJsonObject m_settings;
    bool m_missed = false;
    bool m_streaming = false;
    bool m_triggered = false;
    Clock::time_point m_nextTick;
    Encoder m_newEncoder;

    // These belong to the thread that waits for frames.
    Encoder m_encoder;
    FileVersion m_pictureVersion;
    cv::Mat m_picture;
    cv::Mat m_frame;
};

} // namespace platform::sdk::folder
