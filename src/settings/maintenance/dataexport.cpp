#include "settings/maintenance/dataexport.h"

#include "core/credentials.h"
#include "core/globals.h"
#include "core/programfolder.h"
#include "core/usbstick.h"
#include "platform/clock.h"
#include "platform/tools.h"
#include "settings/maintenance/folders.h"

#include <QDir>

namespace {

constexpr char exportedFolderName[] = "zad-ORO";

// Also a damaged one that was kept aside.
bool isCredentialsFile(const QString& fileName)
{
    return fileName.startsWith(credentialsFile);
}

bool copyToStick(const QDir& stick)
{
    const QString stamp = platform::now().toString("yyyy-MM-dd_hh.mm.ss");
    if (!stick.mkdir(stamp))
        return false;

    QDir target(stick.filePath(stamp));
    if (copyFolder(".", target.filePath(exportedFolderName), isCredentialsFile) &&
        platform::runTool("sync", {}, platform::noTimeout).succeeded())
        return true;
    target.removeRecursively();
    return false;
}

void deleteTestImages()
{
    for (int camera = 0; camera < numCamera; ++camera) {
        for (int detection = 0; detection < gDNum; ++detection) {
            const QString folder = testImageFolder(camera, detection);
            QDir(folder).removeRecursively();
            QDir().mkpath(folder);
        }
    }
}

} // namespace

bool exportProgramFolder(const QString& stick)
{
    const bool copied = copyToStick(stick);
    if (copied)
        deleteTestImages();
    unmountStick();
    return copied;
}
