#include "mainwindow/cycle/freshframes.h"

#include "cameras/devices/frameexchange.h"
#include "cameras/discovery/losswatch.h"
#include "cameras/station/camerastation.h"

#include <algorithm>

using namespace std::chrono_literals;
using std::chrono::milliseconds;

namespace {

// A triggered camera delivers once a cycle, so its gaps say nothing of how quick it is. Its frame may be ready a little
// before the monitor sees the edge: the board is polled every 5 ms and answers a pass later.
constexpr milliseconds triggerLead = 100ms;
// Until a camera has delivered twice since it was opened.
constexpr milliseconds unknownInterval = 100ms;
// A gap beyond this is a hitch, not the camera's rate.
constexpr milliseconds longestInterval = 1s;
// How long a judgement waits for a camera: so many of its frame intervals, and never less than the least.
constexpr int intervalsOfPatience = 3;
constexpr milliseconds leastPatience = 100ms;

// The gaps between frames vary with the load on the camera's thread, and the newest frame at an edge may be a little
// older than the usual gap: half as much again is allowed for that.
milliseconds frameInterval(const Camera& camera)
{
    if (camera.waitsForTrigger())
        return triggerLead;
    const milliseconds usualGap = std::min(camera.frameInterval().value_or(unknownInterval), longestInterval);
    return usualGap * 3 / 2;
}

milliseconds patience(const Camera& camera)
{
    return std::max(intervalsOfPatience * frameInterval(camera), leastPatience);
}

// From one interval before the moment on. But a streaming camera that has delivered nothing since the moment by the
// end of a delay longer than its interval has stopped, and its newest frame shows the mould as it was before.
milliseconds earliestDelivery(const Camera& camera, const FreshnessDemand& demand)
{
    const milliseconds interval = frameInterval(camera);
    if (camera.waitsForTrigger())
        return *demand.moment - interval;
    return std::min(*demand.moment, demand.askedAt - interval);
}

} // namespace

void FreshFrames::noteTakenOver(const CameraStation& station)
{
    // The camera's clock is the panel's (or a simulation's); a test's cycle clock stands still meanwhile, and so sees
    // the frame's age.
    const auto age = std::chrono::ceil<milliseconds>(FrameExchange::now() - station.frameDelivered());
    m_deliveredAt[station.slot()] = m_clock.now() - age;
    ++m_takenOver[station.slot()];
}

void FreshFrames::noteJudged(const CameraStation& station)
{
    m_judged[station.slot()] = m_takenOver[station.slot()];
}

void FreshFrames::judge(const Stations& stations, const FreshnessDemand& demand, Judgement judgement)
{
    Waiting waiting{stations, demand, std::move(judgement), m_clock.now()};
    waiting.demand.askedAt = waiting.due;
    if (m_waiting.empty() && mayRun(waiting))
        return run(waiting);
    m_waiting.push_back(std::move(waiting));
    askForPictures();
}

void FreshFrames::serve()
{
    // A judgement can raise the alarm, which drops the others.
    while (!m_waiting.empty() && mayRun(m_waiting.front())) {
        const Waiting next = std::move(m_waiting.front());
        m_waiting.pop_front();
        run(next);
    }
    askForPictures();
}

bool FreshFrames::isFresh(const CameraStation& station, const FreshnessDemand& demand) const
{
    const Camera& camera = station.camera();
    // Its frames are put in by hand, and deliveries it has none.
    if (camera.type() == CameraType::Simulated)
        return true;
    const int slot = station.slot();
    const std::optional<milliseconds> deliveredAt = m_deliveredAt[slot];
    if (gisLost || !deliveredAt || station.frameDelivered() < camera.openedAt())
        return false;
    if (demand.newerThanJudged && m_takenOver[slot] <= m_judged[slot])
        return false;
    return !demand.moment || *deliveredAt >= earliestDelivery(camera, demand);
}

bool FreshFrames::mayRun(const Waiting& waiting) const
{
    const milliseconds waited = m_clock.now() - waiting.due;
    return std::all_of(waiting.stations.begin(), waiting.stations.end(), [&](const CameraStation* station) {
        return isFresh(*station, waiting.demand) || waited >= patience(station->camera());
    });
}

// Also a trigger that the camera missed, or a picture of it that is late: any picture from now on is of this mould.
// A camera that has been asked takes one picture whoever asks, and is asked again by the next judgement that finds it
// without a fresh one.
void FreshFrames::askForPictures() const
{
    for (const Waiting& waiting : m_waiting) {
        for (CameraStation* station : waiting.stations) {
            if (!isFresh(*station, waiting.demand))
                station->camera().askForPicture();
        }
    }
}

void FreshFrames::run(const Waiting& waiting)
{
    const FreshnessDemand outer = std::exchange(m_demand, waiting.demand);
    waiting.judgement();
    m_demand = outer;
}
