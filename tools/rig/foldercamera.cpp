/*
 * Represents a camera as a folder of files that the program's folder device reads. Pictures and
 * the description are written into it, and moving the whole folder between two places plugs and
 * unplugs the camera. An inotify watch on the current picture tells wasSeen() when a reader has
 * closed it. Writing goes through file(), which follows the folder, so a camera can also be
 * changed while unplugged.
 */
#include "rig/foldercamera.h"

#include "platform/host.h"
#include "platform/sdk/folder/folderdevice.h"

#include <QDir>
#include <QImage>
#include <QJsonArray>

#include <cstdio>
#include <sys/inotify.h>
#include <unistd.h>
#include <utility>

namespace rig {
namespace {

using namespace platform::sdk::folder;

// Hardly compresses, which makes a large picture several times quicker to write and to read.
constexpr int pngQuality = 89;

void check(bool done, const QString& path)
{
    if (!done)
        qFatal("Can't write %s", qPrintable(path));
}

void move(const QString& from, const QString& to)
{
    check(std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0, to);
}

void setKey(const QString& path, const QString& key, const QJsonValue& value)
{
    // Read, changed and written back, so that the other keys survive.
    QJsonObject keys = readJson(path);
    keys.insert(key, value);
    check(writeJson(path, keys), path);
}

QImage::Format formatOf(const cv::Mat& picture)
{
    switch (picture.channels()) {
    case 1: return QImage::Format_Grayscale8;
    case 3: return QImage::Format_BGR888;
    default: return QImage::Format_RGB32;
    }
}

} // namespace

FolderCamera::FolderCamera(const QString& serial, const cv::Mat& picture, Family family, const QJsonObject& furtherKeys)
    : m_pluggedFolder(platform::hostPath(camerasFolder) + '/' + serial),
      m_unpluggedFolder(platform::hostPath(camerasFolder) + "-unplugged/" + serial),
      m_reads(std::make_shared<QFile>())
{
    if (platform::root().isEmpty())
        qFatal("A stand-in camera needs a stand-in root");
    // Non-blocking, so that wasSeen() returns when there is no event to read. The QFile owns the
    // descriptor and closes it.
    m_reads->open(inotify_init1(IN_NONBLOCK | IN_CLOEXEC), QIODevice::ReadOnly, QFile::AutoCloseHandle);
    // A folder left from before would stand in the way of the rename in plug(). The new one is
    // filled while unplugged and appears complete.
    QDir(m_pluggedFolder).removeRecursively();
    check(QDir().mkpath(platform::hostPath(camerasFolder)) && QDir().mkpath(m_unpluggedFolder), m_unpluggedFolder);

    QJsonObject keys = furtherKeys;
    // Inserted after the further keys, so these two values win over any given there.
    keys.insert("type", static_cast<int>(family));
    keys.insert("serial", serial);
    check(writeJson(file(descriptionFile), keys), file(descriptionFile));
    show(picture);
    plug();
}

void FolderCamera::show(const cv::Mat& picture)
{
    const QString draft = file("next.png");
    const QImage image(picture.data, picture.cols, picture.rows, static_cast<int>(picture.step), formatOf(picture));
    check(image.save(draft, "PNG", pngQuality), draft);
    // Set before the rename, or a quick reader could be missed. The watch stays with the file
    // under its new name, and saving does not trigger it, because it reports the closing of files
    // opened without write access.
    m_unseenPicture = inotify_add_watch(m_reads->handle(), QFile::encodeName(draft).constData(), IN_CLOSE_NOWRITE);
    move(draft, file(pictureFile));
}

bool FolderCamera::wasSeen()
{
    inotify_event event{};
    // Empties the queue. A watch on a file gives events without a name, so each fits the bare
    // structure. Events of earlier pictures carry another number and are passed over.
    while (read(m_reads->handle(), &event, sizeof event) > 0) {
        if (event.wd == m_unseenPicture)
            m_unseenPicture = -1;
    }
    return m_unseenPicture < 0;
}

void FolderCamera::unplug()
{
    // Unplugging twice moves the folder once.
    if (std::exchange(m_plugged, false))
        move(m_pluggedFolder, m_unpluggedFolder);
}

void FolderCamera::plug()
{
    if (!std::exchange(m_plugged, true))
        move(m_unpluggedFolder, m_pluggedFolder);
}

void FolderCamera::stall(bool stalled)
{
    QFile marker(file(stallFile));
    // The marker's existence is the state, so letting a camera flow that was not stalled also
    // succeeds.
    check(stalled ? marker.open(QIODevice::WriteOnly) : !marker.exists() || marker.remove(), marker.fileName());
}

void FolderCamera::describe(const QString& key, const QJsonValue& value)
{
    setKey(file(descriptionFile), key, value);
}

void FolderCamera::setTemperature(int zone, double minimum, double average, double maximum)
{
    setKey(file(temperaturesFile), QString::number(zone), QJsonArray{minimum, average, maximum});
}

void FolderCamera::clearTemperatures()
{
    QFile::remove(file(temperaturesFile));
}

QJsonValue FolderCamera::setting(const QString& name) const
{
    return readJson(file(settingsFile)).value(name);
}

QString FolderCamera::file(const QString& name) const
{
    return (m_plugged ? m_pluggedFolder : m_unpluggedFolder) + '/' + name;
}

} // namespace rig
