// The application object. It sees every press first: a press keeps the login alive, wakes a dark screen, and, when it
// is held while there are no cameras, leads to the calibration of a touch screen that can't be used otherwise.
#pragma once

#include <QApplication>
#include <QTimer>

#include <memory>

class WarnBox;

class MApplication : public QApplication {
public:
    MApplication(int& argc, char** argv);
    ~MApplication() override;

    bool notify(QObject* receiver, QEvent* event) override;
    void manualStopTscTimeup() { m_holdTimer.stop(); }

    static MApplication* _instance;

private:
    // True if the press is used up.
    bool takePress();
    void takeRelease();
    void offerCalibration();
    void calibrate();

    QTimer m_holdTimer;
    std::unique_ptr<WarnBox> m_calibrationPrompt; // While the calibration waits for the finger to lift.
};
