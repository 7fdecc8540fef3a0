// A floating window that pings an address and shows the answers, until it is closed.
#pragma once

#include "uikit/dialogs/textshowwidget.h"

#include <QProcess>

class PingWindow : public TextShowWidget {
public:
    explicit PingWindow(QWidget* parent);
    ~PingWindow() override;

    // Shows the window, and starts afresh.
    void ping(const QString& address);

private:
    void showNewLines();
    void stop();

    QProcess m_ping;
};
