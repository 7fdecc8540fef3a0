// The rule that a decision is about the mould as it is: every camera result that goes into a decision comes from a
// frame that the camera delivered after the moment that the decision is about. A judgement that finds a camera
// without such a frame waits for one, for a few of that camera's frame intervals; then the camera is judged NG.
//
// A frame counts from one of its camera's usual frame intervals before the moment on, so that a camera that delivers at
// that rate costs no wait, and one that the same signal triggers in hardware is not refused for being quicker than the
// board. After a delay longer than that, a streaming camera has a frame from after the moment, and only such a frame
// counts. A camera on its trigger input brings nothing for a judgement that its trigger did not start, such as a
// re-detection, and so a judgement that waits for one asks it for a picture. GUI thread only.
#pragma once

#include "core/capacity.h"
#include "mainwindow/cycle/cycleclock.h"

#include <deque>
#include <optional>
#include <vector>

class CameraStation;

using Stations = std::vector<CameraStation*>;

// What a judgement asks of the frames that go into it.
struct FreshnessDemand {
    // The trigger edge, or the request, that the judgement is about.
    std::optional<std::chrono::milliseconds> moment;
    // A re-detection: each camera's frame is a later one than the camera was last judged on.
    bool newerThanJudged = false;
    // When the judgement was asked for, at the end of its delay. Set by FreshFrames::judge().
    std::chrono::milliseconds askedAt{0};
};

class FreshFrames {
public:
    using Judgement = std::function<void()>;

    explicit FreshFrames(const CycleClock& clock) : m_clock(clock) {}

    void noteTakenOver(const CameraStation& station);
    void noteJudged(const CameraStation& station);

    // Runs the judgement now if each of the stations has a fresh frame; else in the first pass in which they have, or
    // in which the wait for those that have none is over. Judgements run in the order in which they came.
    void judge(const Stations& stations, const FreshnessDemand& demand, Judgement judgement);
    // Every pass, after the frames have been taken over.
    void serve();
    // Detection stops, or starts anew: the judgements that wait are dropped.
    void cancel() { m_waiting.clear(); }
    bool isWaiting() const { return !m_waiting.empty(); }

    // While a judgement runs: whether the station's working frame may go into it.
    bool isFresh(const CameraStation& station) const { return isFresh(station, m_demand); }

private:
    struct Waiting {
        Stations stations;
        FreshnessDemand demand;
        Judgement judgement;
        std::chrono::milliseconds due;
    };

    bool isFresh(const CameraStation& station, const FreshnessDemand& demand) const;
    bool mayRun(const Waiting& waiting) const;
    void askForPictures() const;
    void run(const Waiting& waiting);

    const CycleClock& m_clock;
    PerCamera<std::optional<std::chrono::milliseconds>> m_deliveredAt{}; // Of the working frame, on the cycle's clock.
    PerCamera<int> m_takenOver{};
    PerCamera<int> m_judged{}; // The number of the frame taken over last when the camera was last judged.
    std::deque<Waiting> m_waiting;
    FreshnessDemand m_demand; // Of the judgement that runs.
};
