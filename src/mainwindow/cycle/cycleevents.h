// How the detection cycle, which has no widgets, reaches the screen.
#pragma once

#include <QObject>

class CycleEvents : public QObject {
    Q_OBJECT

signals:
    void passEnded();
    // With the tenths of a second since the last start. Comes once the machine has been served.
    void cycleStarted(int cycleTime);
    void countdownTicked();
    void stateChanged();
    void frameDisplayed(int camera);
    void cameraFailed(int camera);
    void templateNotSaved();

    void detectionStarted();
    void detectionStopped();
    void inputTimedOut();
    void inputResumed();

    void alarmRaised();
    // The machine asks for what the editor's "Re-detected" button does.
    void redetectionRequested();
    void alarmReleased();
};

class CycleHost {
public:
    virtual ~CycleHost() = default;

    virtual bool isSettingsScreenShown() const = 0;
    // Opens the editor on the templates just sampled. False if the operator has no access to it.
    virtual bool CheckArea() = 0;
};
