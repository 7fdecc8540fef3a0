/*
 * Builds a panel's folder tree under a given folder and makes that the root through an environment
 * variable, which programs started later inherit. layOutRoot() has to run before the other two
 * functions, whose paths lie under that root.
 */
#include "rig/root.h"

#include "platform/host.h"
#include "rig/standintools.h"

#include <QDir>

#include <filesystem>
#include <fstream>

namespace rig {
namespace {

namespace fs = std::filesystem;

constexpr const char* folders[] = {"/bin",      "/dev/cameras",  "/etc/netplan", "/etc/network", "/mnt",
                                   "/proc/net", "/root/zad-ORO", "/tmp",         "/var"};
constexpr const char* emptyFiles[] = {"/dev/led", "/proc/mounts"};
constexpr const char* tools[] = {"blkid",   "date",  "hwclock", "ifconfig", "init",   "ipcrm", "iwlist",
                                 "killall", "mount", "ping",    "python3",  "reboot", "sync",  "umount"};

} // namespace

void layOutRoot(const QString& folder)
{
    // Comes first, because the paths below are resolved under the root and installTool() aborts
    // without one.
    qputenv(platform::rootVariable, QFile::encodeName(QDir(folder).absolutePath()));
    for (const char* path : folders)
        QDir().mkpath(platform::hostPath(path));
    // Opening for writing also empties a file that is there, so no mounts are left over from an
    // earlier use.
    for (const char* path : emptyFiles)
        std::ofstream(platform::hostPath(path).toStdString()).close();
    for (const char* tool : tools)
        installTool(tool);
}

QString programFolder()
{
    return platform::hostPath("/root/zad-ORO");
}

void layOutProgramFiles()
{
    fs::copy(builtFile("program-files").toStdString(), programFolder().toStdString(),
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

} // namespace rig
