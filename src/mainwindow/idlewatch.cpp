/*
 * Runs one timer for the logout and one for the screen, with times read from the settings at each
 * restart.
 */
#include "mainwindow/idlewatch.h"

#include "core/panel.h"
#include "core/wizardpara.h"

namespace {

// A time of 0 is never.
void restart(QTimer& timer, Word seconds)
{
    if (gpWPara->value(seconds) > 0)
        timer.start(std::chrono::seconds(gpWPara->value(seconds)));
    else
        timer.stop();
}

} // namespace

IdleWatch::IdleWatch(AccessLevel& access) : m_access(access)
{
    m_logoutTimer.callOnTimeout([this] { TimerLogout(); });
    m_screenTimer.callOnTimeout([this] { TimerLCD(); });
}

void IdleWatch::notePress()
{
    restart(m_logoutTimer, Word::AutoLogoutTime);
    restart(m_screenTimer, Word::ScreenOffTime);
}

void IdleWatch::wakeScreen()
{
    // The logout timer is left alone, so waking the screen does not prolong the login.
    if (isScreenOff())
        LCDOnOff(true);
    restart(m_screenTimer, Word::ScreenOffTime);
}

void IdleWatch::TimerLogout()
{
    // A QTimer repeats unless stopped.
    m_logoutTimer.stop();
    m_access = AccessLevel::LoggedOut;
}

void IdleWatch::TimerLCD()
{
    m_screenTimer.stop();
    LCDOnOff(false);
}
