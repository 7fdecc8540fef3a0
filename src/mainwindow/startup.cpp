/*
 * Runs a waiting update script and opens the camera stations, which are handed to the caller as
 * their owner. If no camera opens, simulated ones take their place. Only then are damaged files
 * reported and the operator asked about the stored serial numbers, since both depend on the
 * outcome of the opening.
 */
#include "mainwindow/startup.h"

#include "cameras/discovery/discovery.h"
#include "cameras/discovery/serialnumbers.h"
#include "cameras/station/camerastation.h"
#include "core/globals.h"
#include "core/texts.h"
#include "core/wizardpara.h"
#include "platform/tools.h"
#include "uikit/globalboxes.h"

#include <QFile>
#include <QThread>

#include <algorithm>

namespace {

using OwnedStations = std::vector<std::unique_ptr<CameraStation>>;

// A station's slot is its position, also when a camera before it did not open.
OwnedStations open(const QList<cameraInfo>& cameras, CycleState& cycle, const InspectionListeners& listeners)
{
    OwnedStations stations;
    // The limit applies to the cameras tried, so one that fails is not made up for by a camera
    // beyond maxCameras.
    for (const cameraInfo& info : cameras.mid(0, maxCameras)) {
        if (auto station = CameraStation::open(static_cast<int>(stations.size()), info, cycle, listeners))
            stations.push_back(std::move(station));
    }
    return stations;
}

void clearSerialNumbers(const OwnedStations& stations, OperationLog& log)
{
    Cameras cameras;
    for (const auto& station : stations)
        cameras.push_back(&station->camera());
    SaveSN(SerialNumbers::Clear, cameras, log);
}

void reportDamage(const OwnedStations& stations)
{
    if (std::any_of(stations.begin(), stations.end(), std::mem_fn(&CameraStation::hadDamagedRegions)))
        warn(text(Text::CameraParameterFileError));
    // The templates are not expected to fit a simulated camera.
    if (!gisUseSimulateCamera &&
        std::any_of(stations.begin(), stations.end(), std::mem_fn(&CameraStation::hadDamagedTemplates)))
        warn(text(Text::TemplateDamaged));
}

bool cameraCountChanged()
{
    const int stored = gpWPara->value(Word::StoredSerialCount);
    // A stored count of 0 gives nothing to compare with and raises no question. The list counts
    // the cameras found, including those that did not open.
    return stored > 0 && stored != cameraList.size();
}

} // namespace

void runPendingUpdateScript()
{
    constexpr char script[] = "./update.sh";
    if (!QFile::exists(script))
        return;
    // Nothing waits for its end: a script that hangs must not keep the machine from its IO board.
    if (!platform::startDetached(script))
        qWarning("%s could not be started", script);
    // Gives the script time to be opened before its file goes. It is removed even if it could not
    // be started, so the next start does not try it again.
    QThread::msleep(300);
    QFile::remove(script);
}

OwnedStations openStations(CycleState& cycle, const InspectionListeners& listeners,
                           const std::function<void()>& restart)
{
    OwnedStations stations = open(cameraList, cycle, listeners);
    if (stations.empty()) {
        // Taken before the simulated cameras join the list: with two found, mid(2) leaves out
        // those that have just failed to open.
        const int found = cameraList.size();
        addSimulatedCameras();
        stations = open(cameraList.mid(found), cycle, listeners);
    }
    numCamera = static_cast<int>(stations.size());

    reportDamage(stations);

    if (gisUseSimulateCamera) {
        // With simulated cameras the numbers are cleared without a restart.
        if (ask(text(Text::AskClearSerialsCameraUnavailable)))
            clearSerialNumbers(stations, *listeners.operationLog);
    } else if (cameraCountChanged() && ask(text(Text::AskClearSerialsCountChanged))) {
        // Clearing comes first, so that the restart finds the numbers already forgotten.
        clearSerialNumbers(stations, *listeners.operationLog);
        restart();
    }
    return stations;
}
