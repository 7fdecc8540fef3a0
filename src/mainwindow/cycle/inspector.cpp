/*
 * Takes the stations' frames through a judgement in two halves. inspect() or sample() takes over
 * the newest frames, settles each station's result and notes the stations in m_unpublished;
 * publish() then does the reporting, saving and display for them and empties that list. allOk()
 * and failedCavities() read the results left in the stations' data. m_undisplayed ties in the live
 * view: a bit is set when a frame is taken over, and cleared when the frame is shown or passed
 * over.
 */
#include "mainwindow/cycle/inspector.h"

#include "cameras/discovery/losswatch.h"
#include "cameras/station/camerastation.h"
#include "cameras/station/framefiles.h"
#include "core/operationlog.h"
#include "core/programfolder.h"
#include "core/texts.h"
#include "mainwindow/cycle/cycleevents.h"
#include "mainwindow/cycle/cyclerules.h"
#include "platform/clock.h"

#include <algorithm>
#include <utility>

namespace {

void saveTestImage(const CameraStation& station, int detection)
{
    const QString name = "/template" + platform::now().toString("yyyyMMdd-hhmmss-zzz") + ".bmp";
    saveFrame(testImageFolder(station.slot(), detection) + name, station.data().working);
}

int workerCount(const Stations& stations)
{
    return static_cast<int>(std::min<std::size_t>(stations.size(), std::thread::hardware_concurrency()));
}

} // namespace

// The worker count is taken from m_stations, since the parameter has been moved from by then. This
// relies on m_stations being declared before m_workers.
Inspector::Inspector(Stations stations, const CycleState& state, CycleEvents& events, const CycleClock& clock,
                     OperationLog& log)
    : m_stations(std::move(stations)),
      m_state(state),
      m_events(events),
      m_log(log),
      m_fresh(clock),
      m_workers(workerCount(m_stations))
{
}

Stations Inspector::unreleased(int detection) const
{
    Stations stations;
    std::copy_if(m_stations.begin(), m_stations.end(), std::back_inserter(stations),
                 [&](const CameraStation* station) { return !station->releaseMarks[detection]; });
    return stations;
}

void Inspector::clearReleaseMarks()
{
    for (CameraStation* station : m_stations)
        station->releaseMarks = {};
}

void Inspector::takeOverFrames()
{
    for (CameraStation* station : m_stations) {
        if (station->takeOverFrame()) {
            m_fresh.noteTakenOver(*station);
            ++m_frameCounts[station->slot()];
            m_undisplayed.set(station->slot());
        }
    }
}

void Inspector::displayNewFrames()
{
    // Emptied before the early return, so that frames which came while the live view was off are
    // not shown once it is back.
    const auto undisplayed = std::exchange(m_undisplayed, {});
    if (isOn(Word::ExternalTrigger) || !showsLiveFrames())
        return;
    for (CameraStation* station : m_stations) {
        if (undisplayed[station->slot()]) {
            station->display(station->data().working);
            emit m_events.frameDisplayed(station->slot());
        }
    }
}

int Inspector::takeFrameCount(int camera)
{
    return std::exchange(m_frameCounts[camera], 0);
}

void Inspector::inspect(int detection, const Stations& stations)
{
    takeOverFrames();
    Stations stale;
    // Settled after the takeover, which may bring a fresh frame, and before noteJudged(), which
    // moves the mark that a re-detection is measured against.
    std::copy_if(stations.begin(), stations.end(), std::back_inserter(stale),
                 [this](const CameraStation* station) { return !m_fresh.isFresh(*station); });

    forEach(stations, [detection](CameraStation& station) { station.engine().inspect(detection); });
    // Stale stations have been through the engine like the others; the rejection follows it, so
    // that NG is what stands.
    for (CameraStation* station : stale) {
        station->data().rejectFrame(detection);
        m_log.InsertRecord(text(Text::NoFreshPicture).arg(station->slot() + 1));
    }
    for (const CameraStation* station : stations)
        m_fresh.noteJudged(*station);
    m_unpublished = stations;
}

bool Inspector::sample(int detection, const Stations& stations)
{
    takeOverFrames();
    bool sampled = false;
    for (CameraStation* station : stations) {
        // The mark is cleared as it is read, so one frame serves each request. A station that
        // awaits nothing keeps its result.
        if (!std::exchange(station->awaitsTemplate[detection], false))
            continue;
        if (gpWPara->isEnabled(detection)) {
            station->SaveReTrainImage(detection);
            if (station->templates().lastSaveFailed())
                emit m_events.templateNotSaved();
        }
        station->data().aligned.set(station->data().working);
        station->data().ok = true;
        sampled = true;
    }
    m_unpublished = stations;
    // With two cameras awaited and one sampled, this is false; the call that samples the second
    // gives true. A call that samples nothing gives false, even if no template is awaited.
    return sampled && !awaitsTemplates();
}

void Inspector::publish()
{
    for (CameraStation* station : std::exchange(m_unpublished, {})) {
        station->engine().publish();
        if (m_state.saveTestImages)
            saveTestImage(*station, m_state.currentDetection);

        // The cycle goes on behind an open editor, whose picture must stay.
        if (showsLiveFrames()) {
            const StationData& data = station->data();
            station->display(station->camera().type() == CameraType::Simulated ? data.aligned.image() : data.working);
            // This frame is on screen now, so displayNewFrames() need not show it again over the
            // judged picture.
            m_undisplayed.reset(station->slot());
            emit m_events.frameDisplayed(station->slot());
        }
    }
}

bool Inspector::allOk() const
{
    // With no stations at all this is true.
    return std::all_of(m_stations.begin(), m_stations.end(),
                       [](const CameraStation* station) { return station->data().ok; });
}

Cavities Inspector::failedCavities(int detection) const
{
    Cavities failed;
    for (const CameraStation* station : m_stations) {
        const StationData& data = station->data();
        // A station that is ok as a whole adds no cavity, whatever its regions hold. For one that
        // is not, each NG region sets the bit of its cavity; regions that share a cavity set the
        // same bit, and a number outside 0 to cavityOutputCount - 1 is passed over.
        for (int region = 0; !data.ok && region < data.liveStore.regionCount(detection); ++region) {
            const int cavity = data.liveStore.cavityOutput[region];
            if (!data.results[detection][region].ok && cavity >= 0 && cavity < cavityOutputCount)
                failed.set(cavity);
        }
    }
    return failed;
}

void Inspector::resetResults()
{
    for (CameraStation* station : m_stations)
        station->data().resetVerdicts();
}

void Inspector::train(int detection)
{
    forEach(m_stations, [detection](CameraStation& station) { station.engine().train(detection); });
}

void Inspector::trainEnabledDetections()
{
    for (int detection = 0; detection < gDNum; ++detection) {
        if (gpWPara->isEnabled(detection))
            train(detection);
    }
}

bool Inspector::awaitsTemplates() const
{
    for (const CameraStation* station : m_stations) {
        for (int detection = 0; detection < gDNum; ++detection) {
            // A mark on a disabled detection does not count, or it could keep sample() from
            // reporting the last template.
            if (gpWPara->isEnabled(detection) && station->awaitsTemplate[detection])
                return true;
        }
    }
    return false;
}

void Inspector::forEach(const Stations& stations, const std::function<void(CameraStation&)>& work)
{
    // Each index stands for one station, so a station listed once is worked on by one call only.
    // The work refers to the caller's locals, and inspect() changes the results straight
    // afterwards, so run() must not return before all calls are done.
    m_workers.run(static_cast<int>(stations.size()), [&](int index) { work(*stations[index]); });
}
