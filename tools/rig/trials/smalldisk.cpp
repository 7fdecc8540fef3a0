/*
 * Covers the program folder with a tmpfs in a mount namespace of its own, copies the files onto
 * it, and uses up the free space with a ballast file on demand. The copy and the ballast go by the
 * working directory, which therefore has to be set again after each change of the mounts.
 */
#include "rig/trials/smalldisk.h"

#include "rig/root.h"

#include <QDir>

#include <filesystem>
#include <sched.h>
#include <sys/mount.h>

namespace rig {
namespace {

namespace fs = std::filesystem;

constexpr char ballast[] = "ballast";
constexpr std::uintmax_t freeBytes = 16 << 20;

bool mountOver(const std::string& folder)
{
    // Files of 40 MiB get a disk of 56 MiB, their own size and 16 MiB to spare.
    std::uintmax_t bytes = freeBytes;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder))
        bytes += entry.is_regular_file() ? entry.file_size() : 0;
    // Without the private propagation the new mount could spread to other namespaces.
    return unshare(CLONE_NEWNS) == 0 && mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
           mount("tmpfs", folder.c_str(), "tmpfs", 0, ("size=" + std::to_string(bytes)).c_str()) == 0;
}

} // namespace

SmallDisk::SmallDisk() : m_mounted(mountOver(programFolder().toStdString()))
{
    if (!m_mounted)
        return;
    // The working directory is still the folder that the disk now covers.
    fs::copy(".", programFolder().toStdString(), fs::copy_options::recursive);
    QDir::setCurrent(programFolder());
}

SmallDisk::~SmallDisk()
{
    if (!m_mounted)
        return;
    // The working directory keeps the disk busy, so a plain unmount would fail. Entering the path
    // again leads to the folder beneath.
    umount2(QFile::encodeName(programFolder()), MNT_DETACH);
    QDir::setCurrent(programFolder());
}

void SmallDisk::fill()
{
    QFile file(ballast);
    if (!m_mounted || !file.open(QIODevice::Append | QIODevice::Unbuffered))
        qFatal("There is no small disk to fill");
    for (const QByteArray block(1 << 16, 'x'); file.write(block) > 0;) {
    }
}

void SmallDisk::makeRoom()
{
    QFile::remove(ballast);
}

} // namespace rig
