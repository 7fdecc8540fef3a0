#include "app/mapplication.h"

#include "core/globals.h"
#include "core/panel.h"
#include "core/texts.h"
#include "mainwindow/deduzividu.h"
#include "platform/tools.h"
#include "uikit/boxes/warnbox.h"
#include "uikit/longpress.h"

#include <QThread>

MApplication* MApplication::_instance = nullptr;

MApplication::MApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    _instance = this;
    m_holdTimer.setInterval(std::chrono::seconds(5));
    m_holdTimer.callOnTimeout([this] { offerCalibration(); });
    setLongPressCanceller([this] { manualStopTscTimeup(); });
}

MApplication::~MApplication()
{
    setLongPressCanceller({});
    _instance = nullptr;
}

bool MApplication::notify(QObject* receiver, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress && takePress())
        return true;
    if (event->type() == QEvent::MouseButtonRelease)
        takeRelease();
    return QApplication::notify(receiver, event);
}

bool MApplication::takePress()
{
    if (gisUseSimulateCamera && !m_holdTimer.isActive() && !m_calibrationPrompt)
        m_holdTimer.start();
    if (gpWin && gpWPara)
        gpWin->notePress();

    const bool wakes = isScreenOff();
    if (wakes)
        LCDOnOff(true);
    return wakes;
}

void MApplication::takeRelease()
{
    m_holdTimer.stop();
    if (m_calibrationPrompt)
        calibrate();
}

void MApplication::offerCalibration()
{
    m_holdTimer.stop();
    m_calibrationPrompt = std::make_unique<WarnBox>();
    m_calibrationPrompt->setText(text(Text::ReleaseToCalibrate));
    m_calibrationPrompt->show();
}

void MApplication::calibrate()
{
    // The release that is being delivered may be meant for the prompt itself.
    m_calibrationPrompt.release()->deleteLater();
    platform::runTool("./tsc", {}, platform::noTimeout);
    if (!gpWin)
        return;

    gisRunWTD = false;
    QThread::msleep(500);
    gpWin->FLushAll();
    rebootPanel();
}
