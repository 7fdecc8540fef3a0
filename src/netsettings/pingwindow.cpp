#include "netsettings/pingwindow.h"

#include "platform/tools.h"

#include <QTextBrowser>

namespace {

// The ping goes on for as long as the window is left open.
constexpr int linesKept = 1000;

} // namespace

PingWindow::PingWindow(QWidget* parent) : TextShowWidget(parent)
{
    browser()->document()->setMaximumBlockCount(linesKept);
    m_ping.setProcessChannelMode(QProcess::MergedChannels);
    connect(&m_ping, &QProcess::readyRead, this, &PingWindow::showNewLines);
    connect(this, &TextShowWidget::sigHideWidget, this, &PingWindow::stop);
}

PingWindow::~PingWindow()
{
    m_ping.close();
}

void PingWindow::ping(const QString& address)
{
    stop();
    show();
    raise();
    // Whatever was typed is an address, never an option.
    m_ping.start(platform::toolPath("ping"),
                 address.startsWith('-') ? QStringList{"--", address} : QStringList{address});
}

void PingWindow::showNewLines()
{
    while (m_ping.canReadLine())
        browser()->append(m_ping.readLine().chopped(1));
}

void PingWindow::stop()
{
    m_ping.close();
    browser()->clear();
}
