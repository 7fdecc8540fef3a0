// Turns the cameras' results into what the machine may do, and so moves the monitor between its states:
//
//   waiting --OK--> result, for two seconds --> waiting
//   waiting --NG with budget--> re-detection in the next pass
//   waiting --NG without--> alarm --OK--> result
//
// In pulse mode, and for a product that is sorted by its cavities, an NG is a result like an OK.
#pragma once

#include "mainwindow/cycle/cycleparts.h"

// The editor is open on templates that were just sampled; until it closes, nothing is decided.
extern bool gFromTrain;
// Training that waits for the end of the result display: of all detections, or of the mould detection.
extern bool gisReTrain;
extern bool gisReShape;

class Decision {
public:
    explicit Decision(CycleParts& parts);

    void CheckNG();

    // The caller hands the outputs over, so that the machine never sees a permission that is about to be cut again.
    void StartDetect();
    void StopDetect();
    void ResetRun();
    void runDeferredTraining();

    // Tells one alarm from the next.
    int alarmsRaised() const { return m_alarmsRaised; }

private:
    enum class Outcome { Result, Redetection, Alarm };

    struct Verdict {
        int slot;
        bool ok;
        bool manual;
        Outcome outcome;
        bool raisesAlarm;
    };

    Verdict combineCameras();
    void driveOutputs(const Verdict& verdict);
    void pulseOutputs(const Verdict& verdict, Cavities failed);
    void followVerdict(const Verdict& verdict, Cavities failed);
    void releaseMachine(const Verdict& verdict);
    void holdMachine(const Verdict& verdict);
    void startTimedCuts(const Verdict& verdict);
    void releaseAlarm(const Verdict& verdict);

    void enterOutcome(const Verdict& verdict);
    void showResult(const Verdict& verdict);
    void holdForAlarm();
    // Tells of the alarm that holdForAlarm() entered.
    void raiseAlarm();
    QString alarmRemark() const;
    void SetStopDetect();
    void keepPictures(const Verdict& verdict);

    void TimerShow();
    void advanceCurrentDetection();

    CycleParts& m_parts;
    CycleState& m_state;
    CycleProgress& m_progress;
    MachineOutputs& m_outputs;
    std::unique_ptr<CycleTimer> m_resultTimer;
    int m_resultDetection = productDetection;
    int m_alarmsRaised = 0;
};
