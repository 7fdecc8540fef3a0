#include "mainwindow/editor/regionsaver.h"

#include "cameras/station/camerastation.h"
#include "core/operationlog.h"
#include "core/texts.h"
#include "mainwindow/cycle/cyclerules.h"
#include "mainwindow/editor/regionchangelog.h"
#include "uikit/globalboxes.h"

#include <QScopedValueRollback>

namespace {

bool isEdited(const CameraStation* station)
{
    return station->data().editStore != station->data().liveStore;
}

} // namespace

void RegionSaver::SlotSaveData()
{
    // Taken before the question: an alarm that comes while it is open opens the editor anew, which sets the edit
    // stores back to the live ones. What the operator confirms is what was edited when the question came.
    Edits edits = takeEdits();
    bool allSaved = true;
    if (!edits.empty() && askToSave()) {
        for (auto& [station, confirmed] : edits)
            allSaved &= save(*station, std::move(confirmed));
    }
    retrain();

    // Not before: the cycle goes on behind the box, and needs models that fit the regions.
    if (!allSaved)
        warn(text(Text::RegionsNotSaved));
}

RegionSaver::Edits RegionSaver::takeEdits() const
{
    Edits edits;
    for (CameraStation* station : m_stations) {
        if (isEdited(station))
            edits.emplace_back(station, station->data().editStore);
    }
    return edits;
}

bool RegionSaver::askToSave()
{
    // The safety door can call for a re-detection, and so for a save, while the question is open.
    if (m_asking)
        return false;
    const QScopedValueRollback asking(m_asking, true);
    return ask(text(Text::AskSaveParameters));
}

bool RegionSaver::save(CameraStation& station, CammerSingleton confirmed)
{
    station.data().editStore = std::move(confirmed);
    const RegionChanges changes = describeChanges(station.data().liveStore, station.data().editStore);
    for (const QString& line : changes.lines)
        m_log.InsertRecord(line);

    station.RestorMask();
    if (gpWPara->sharesRegions()) {
        station.CopyPara();
        station.BackMask();
    }
    m_retrain.set(station.slot());
    m_realign[station.slot()] = changes.affectsPositioning;
    return station.data().liveStore.SaveDatatoFile();
}

void RegionSaver::retrain()
{
    for (CameraStation* station : m_stations) {
        for (int detection = 0; detection < gDNum; ++detection) {
            if (!m_retrain[station->slot()] || !gpWPara->isEnabled(detection))
                continue;
            if (m_realign[station->slot()])
                station->engine().train(detection);
            else
                station->engine().VarTrain(detection);
        }
    }
    m_retrain.reset();
    m_realign.reset();
}
