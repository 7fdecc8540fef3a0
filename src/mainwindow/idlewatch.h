// Logs the operator out, and switches the screen off, when nobody has touched it for a while.
#pragma once

#include "core/monitorstate.h"

#include <QTimer>

class IdleWatch {
public:
    explicit IdleWatch(AccessLevel& access);

    void notePress();
    // Also gives it its whole time again.
    void wakeScreen();

private:
    void TimerLogout();
    void TimerLCD();

    AccessLevel& m_access;
    QTimer m_logoutTimer;
    QTimer m_screenTimer;
};
