#include "platform/sdk/folder/folderdevice.h"

#include "platform/files.h"
#include "platform/host.h"

#include <QDir>
#include <QImage>
#include <QImageReader>
#include <QJsonArray>
#include <QJsonDocument>
#include <opencv2/imgproc.hpp>

#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace platform::sdk::folder {
namespace {

constexpr std::chrono::milliseconds framePeriod{50};

bool isGrey(QImage::Format format)
{
    return format == QImage::Format_Grayscale8 || format == QImage::Format_Grayscale16 || format == QImage::Format_Mono;
}

cv::Mat readPicture(const QString& path)
{
    QImage image(path, "PNG");
    if (image.isNull())
        return {};
    const bool grey = isGrey(image.format());
    image.convertTo(grey ? QImage::Format_Grayscale8 : QImage::Format_BGR888);
    return cv::Mat(image.height(), image.width(), grey ? CV_8UC1 : CV_8UC3, image.bits(), image.bytesPerLine()).clone();
}

// Even rows are red and green, odd rows green and blue.
cv::Mat mosaicOf(const cv::Mat& picture)
{
    cv::Mat mosaic(picture.size(), CV_8UC1);
    for (int y = 0; y < picture.rows; ++y) {
        const auto* colours = picture.ptr<cv::Vec3b>(y);
        auto* samples = mosaic.ptr(y);
        for (int x = 0; x < picture.cols; ++x)
            samples[x] = colours[x][2 - (x & 1) - (y & 1)];
    }
    return mosaic;
}

// The lock is on the folder itself, so that it holds against other processes too. -1 if it is taken.
int lockFolder(const QString& folder)
{
    const int descriptor = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0 || ::flock(descriptor, LOCK_EX | LOCK_NB) == 0)
        return descriptor;
    ::close(descriptor);
    return -1;
}

} // namespace

std::vector<Description> listCameras(Family family)
{
    std::vector<Description> cameras;
    const QDir all(hostPath(camerasFolder));
    for (const QString& name : all.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        const QString folder = all.filePath(name);
        const QJsonObject keys = readJson(folder + '/' + descriptionFile);
        if (keys["type"].toInt() == static_cast<int>(family))
            cameras.push_back({folder, keys});
    }
    return cameras;
}

QJsonObject readJson(const QString& path)
{
    return QJsonDocument::fromJson(readFile(path).value_or(QByteArray())).object();
}

bool writeJson(const QString& path, const QJsonObject& object)
{
    QFile draft(path + ".new");
    const QByteArray content = QJsonDocument(object).toJson();
    return draft.open(QIODevice::WriteOnly) && draft.write(content) == content.size() && draft.flush() &&
           std::rename(QFile::encodeName(draft.fileName()).constData(), QFile::encodeName(path).constData()) == 0;
}

cv::Mat inPixelFormat(const cv::Mat& picture, PixelFormat format)
{
    const bool grey = picture.channels() == 1;
    cv::Mat converted;
    if (format == PixelFormat::Rgb8)
        cv::cvtColor(picture, converted, grey ? cv::COLOR_GRAY2RGB : cv::COLOR_BGR2RGB);
    else if (grey)
        converted = picture;
    else if (format == PixelFormat::BayerRG8)
        converted = mosaicOf(picture);
    else
        cv::cvtColor(picture, converted, cv::COLOR_BGR2GRAY);
    return converted;
}

std::unique_ptr<FolderDevice> FolderDevice::open(const QString& folder, Access access)
{
    const QJsonObject keys = readJson(folder + '/' + descriptionFile);
    const QImageReader picture(folder + '/' + pictureFile, "PNG");
    const QSize size = picture.size();
    if (keys.isEmpty() || keys["refusesToOpen"].toBool() || size.isEmpty())
        return nullptr;

    auto device = std::make_unique<FolderDevice>(Description{folder, keys}, cv::Size(size.width(), size.height()),
                                                 keys["colour"].toBool(!isGrey(picture.imageFormat())));
    if (access == Access::Shared)
        return device;
    device->m_exclusiveLock = lockFolder(folder);
    return device->m_exclusiveLock >= 0 ? std::move(device) : nullptr;
}

FolderDevice::FolderDevice(Description description, cv::Size sensorSize, bool colourSensor)
    : m_description(std::move(description)),
      m_sensorSize(sensorSize),
      m_colourSensor(colourSensor),
      m_settings(readJson(file(settingsFile))),
      m_encoder([](const cv::Mat& picture) { return inPixelFormat(picture, PixelFormat::Mono8); })
{
}

FolderDevice::~FolderDevice()
{
    if (m_exclusiveLock < 0)
        return;
    // A child process that is just starting shares the descriptor, so closing alone might not release the lock.
    ::flock(m_exclusiveLock, LOCK_UN);
    ::close(m_exclusiveLock);
}

bool FolderDevice::isConnected()
{
    const bool present = QFile::exists(file(descriptionFile));
    const std::lock_guard lock(m_mutex);
    m_missed = m_missed || !present;
    return !m_missed;
}

Status FolderDevice::remember(const QString& name, const QJsonValue& value)
{
    if (!isConnected())
        return failed;
    const std::lock_guard lock(m_mutex);
    if (m_settings.value(name) == value)
        return ok;
    m_settings.insert(name, value);
    // A folder that can't be written to still makes a working camera.
    writeJson(file(settingsFile), m_settings);
    return ok;
}

QJsonValue FolderDevice::setting(const QString& name) const
{
    const std::lock_guard lock(m_mutex);
    return m_settings.value(name);
}

void FolderDevice::forgetSettings()
{
    const std::lock_guard lock(m_mutex);
    m_settings = {};
    m_triggered = false;
    writeJson(file(settingsFile), m_settings);
}

std::optional<Temperatures> FolderDevice::temperatures(int zone)
{
    const QJsonObject zones = readJson(file(temperaturesFile));
    const QJsonArray values = zones[QString::number(zone)].toArray(zones["0"].toArray());
    if (!isConnected() || values.size() != 3)
        return std::nullopt;
    return Temperatures{values[0].toDouble(), values[1].toDouble(), values[2].toDouble()};
}

void FolderDevice::setEncoder(Encoder encoder)
{
    const std::lock_guard lock(m_mutex);
    m_newEncoder = std::move(encoder);
}

void FolderDevice::setTriggered(bool triggered)
{
    const std::lock_guard lock(m_mutex);
    m_triggered = triggered;
}

Status FolderDevice::start()
{
    if (!isConnected())
        return failed;
    const std::lock_guard lock(m_mutex);
    m_streaming = true;
    m_streamingChanged.notify_all();
    return ok;
}

Status FolderDevice::stop()
{
    const std::lock_guard lock(m_mutex);
    m_streaming = false;
    m_streamingChanged.notify_all();
    return ok;
}

cv::Mat FolderDevice::waitForFrame(std::chrono::milliseconds wait)
{
    if (!waitForNextTick(wait) || !isConnected() || QFile::exists(file(stallFile)))
        return {};

    const bool replaced = reloadPicture();
    std::unique_lock lock(m_mutex);
    const bool due = replaced || !m_triggered;
    Encoder newEncoder = std::exchange(m_newEncoder, nullptr);
    lock.unlock();

    if (replaced || newEncoder)
        m_frame.release();
    if (newEncoder)
        m_encoder = std::move(newEncoder);
    if (!due || m_picture.size() != m_sensorSize)
        return {};
    if (m_frame.empty())
        m_frame = m_encoder(m_picture);
    return m_frame;
}

QString FolderDevice::file(const char* name) const
{
    return m_description.folder + '/' + name;
}

bool FolderDevice::waitForNextTick(std::chrono::milliseconds wait)
{
    const Clock::time_point deadline = Clock::now() + wait;
    std::unique_lock lock(m_mutex);
    if (!m_streamingChanged.wait_until(lock, deadline, [this] { return m_streaming; }))
        return false;
    if (m_streamingChanged.wait_until(lock, std::min(m_nextTick, deadline), [this] { return !m_streaming; }) ||
        m_nextTick > deadline)
        return false;
    // Frames that nobody fetched in time are gone, as on a real camera.
    m_nextTick = std::max(m_nextTick, Clock::now() - framePeriod / 2) + framePeriod;
    return true;
}

// True if there is a new picture.
bool FolderDevice::reloadPicture()
{
    const QString path = file(pictureFile);
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return false;
    const FileVersion version{status.st_ino, status.st_size, status.st_mtim.tv_sec, status.st_mtim.tv_nsec};
    if (version == m_pictureVersion)
        return false;
    const cv::Mat picture = readPicture(path);
    if (picture.empty())
        return false;
    m_picture = picture;
    m_pictureVersion = version;
    return true;
}

} // namespace platform::sdk::folder
