/*
 * Writes settings, serial numbers, templates and regions through the program's own storage
 * classes, so they are laid out as the program expects. Each function opens the databases it needs
 * for its own scope, and a failed step that is checked ends the process through qFatal().
 */
#include "rig/cell/teaching.h"

#include "cameras/station/framefiles.h"
#include "core/database.h"
#include "core/globals.h"
#include "core/programfolder.h"
#include "inspection/cammersingleton.h"

#include <QDir>

namespace rig {
namespace {

void check(bool done)
{
    if (!done)
        qFatal("Can't teach the program folder %s", qPrintable(QDir::currentPath()));
}

struct OpenDatabase {
    explicit OpenDatabase(const DatabaseFile& file) : database(file.connection) { check(database.open(file)); }

    Database database;
};

} // namespace

void changeParameters(const ParameterChange& change)
{
    const OpenDatabase parameters(parameterDatabase);
    const OpenDatabase serialNumbers(serialNumberDatabase);
    WizardPara para;
    // Loaded first, so that whatever the change leaves alone is saved with its old value.
    para.LoadDatafromFile();
    change(para);
    check(para.SaveDatatoFile());
}

void storeSerialNumber(int camera, const QString& serial)
{
    const OpenDatabase serialNumbers(serialNumberDatabase);
    check(NameValueTable(serialNumberDatabase).write(serialNumberRow(camera), serial));
}

void teachForScreen(QSize size)
{
    gShowW = size.width();
    gShowH = size.height();
}

Region regionOver(cv::Rect area, cv::Size imageSize)
{
    const ViewScale scale = viewScaleFor(imageSize);
    // From image pixels to view coordinates: at a scale of 0.5, a 30x20 area at (100, 40) becomes
    // 15x10 at (50, 20).
    const QRect view(cvRound(area.x * scale.x), cvRound(area.y * scale.y), cvRound(area.width * scale.x),
                     cvRound(area.height * scale.y));
    return {ClustomRect(view), imageSize};
}

void teachDetection(int camera, int detection, const cv::Mat& firstTemplate, const std::vector<Region>& regions)
{
    check(QDir().mkpath(templateFolder(camera, detection)));
    saveFrame(templateFile(camera, detection, 0), firstTemplate);

    const OpenDatabase parameters(parameterDatabase);
    CammerSingleton store(camera);
    // The store is saved as a whole, so it is loaded before one detection's regions are replaced.
    // Teaching the mould after the product thus keeps the product's regions.
    check(store.LoadDatafromFile(firstTemplate.size()));
    store.regions[detection] = regions;
    check(store.SaveDatatoFile());
}

} // namespace rig
