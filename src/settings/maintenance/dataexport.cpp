#include "settings/maintenance/dataexport.h"

#include "core/credentials.h"
#include "core/programfolder.h"
#include "core/usbstick.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/tools.h"
#include "platform/writequeue.h"
#include "settings/maintenance/folders.h"

#include <QDir>

#include <algorithm>

namespace {

constexpr char exportedFolderName[] = "zad-ORO";

// The credentials also when they were damaged and kept aside. A journal belongs to a later state of its database.
bool isLeftOut(const QString& fileName)
{
    return fileName.startsWith(credentialsFile) || fileName.endsWith("-journal");
}

// Those that the cycle has saved in the meantime stay for the next export.
void deleteExportedTestImages(const QDir& exported)
{
    for (int camera = 0; camera < maxCameras; ++camera) {
        for (int detection = 0; detection < maxDetections; ++detection) {
            const QString folder = testImageFolder(camera, detection);
            for (const QString& name : QDir(exported.filePath(folder)).entryList(QDir::Files))
                QDir(folder).remove(name);
        }
    }
}

} // namespace

DataExport::DataExport()
{
    platform::finishWrites();
    for (const QString& name : QDir().entryList({"*.db"}, QDir::Files))
        m_databases[name] = platform::readFile(name);
}

bool DataExport::writeTo(const QString& stick) const
{
    const QString stamp = platform::now().toString("yyyy-MM-dd_hh.mm.ss");
    bool whole = QDir(stick).mkdir(stamp);
    if (whole) {
        QDir target(QDir(stick).filePath(stamp));
        const QString exported = target.filePath(exportedFolderName);
        whole = copyTo(exported);
        if (whole)
            deleteExportedTestImages(exported);
        else
            target.removeRecursively();
    }
    unmountStick();
    return whole;
}

bool DataExport::copyTo(const QString& folder) const
{
    const auto writeDatabase = [&](const auto& database) {
        const auto& [name, content] = database;
        return content && platform::replaceFile(folder + '/' + namesForFat({name}).value(0), *content);
    };
    // Sticks come with FAT. Group names are the operator's, and may hold what it can't.
    return copyFolder(".", folder, isLeftOut, CopyNames::ForFat) &&
           std::all_of(m_databases.begin(), m_databases.end(), writeDatabase) &&
           platform::runTool("sync", {}, platform::noTimeout).succeeded();
}
