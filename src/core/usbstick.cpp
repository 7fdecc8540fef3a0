/*
 * Finds a stick by reading the output of blkid, clears /mnt, mounts the stick there and confirms
 * it in the mount table. An empty path stands for each way this can fail.
 */
#include "core/usbstick.h"

#include "platform/files.h"
#include "platform/host.h"
#include "platform/tools.h"

#include <QRegularExpression>

namespace {

constexpr char mountPoint[] = "/mnt";

QByteArray run(const QString& tool, const QStringList& arguments = {})
{
    return platform::runTool(tool, arguments, std::chrono::seconds(1)).output;
}

// The first partition with a stick's file system that is not on the system disk.
QString findStick(const QString& partitions)
{
    static const QRegularExpression stickType(R"(TYPE="(vfat|ntfs|exfat)\")");
    static const QRegularExpression partitionNumber(R"(\d+$)");

    QString systemDisk;
    for (const QString& line : partitions.split('\n', Qt::SkipEmptyParts)) {
        QString device = line.section(':', 0, 0);
        if (line.contains(R"(TYPE="ext4")")) {
            // Cuts the number from the local copy: /dev/sda2 becomes /dev/sda, so a vfat /dev/sda1
            // on a later line is passed over and /dev/sdb1 is taken.
            if (!device.remove(partitionNumber).isEmpty())
                systemDisk = device;
        } else if (line.contains(stickType) && !systemDisk.isEmpty() && !device.contains(systemDisk)) {
            return device;
        }
    }
    return {};
}

std::optional<QByteArray> readMounts()
{
    return platform::readFile(platform::hostPath("/proc/mounts"));
}

} // namespace

QString FindAU()
{
    const QString device = findStick(QString::fromUtf8(run("blkid").constData()));
    const std::optional<QByteArray> mountsBefore = readMounts();
    if (device.isEmpty() || !mountsBefore)
        return {};

    // One umount for each matching line, as mounts on the same folder can stack up.
    for (const QByteArray& line : mountsBefore->split('\n')) {
        if (line.contains(mountPoint))
            run("umount", {mountPoint});
    }
    run("mount", {device, mountPoint});

    // The table decides, because run returns the tool's output and not whether it succeeded.
    const bool mounted = readMounts().value_or(QByteArray()).contains(device.toUtf8() + ' ' + mountPoint);
    return mounted ? platform::hostPath(mountPoint) : QString();
}

bool unmountStick()
{
    // Calls runTool directly because the result counts here, which run drops.
    return platform::runTool("umount", {mountPoint}).succeeded();
}
