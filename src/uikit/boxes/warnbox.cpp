#include "uikit/boxes/warnbox.h"

#include "core/globals.h"
#include "core/panel.h"
#include "core/texts.h"
#include "uikit/controls/colorbutton.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>
#include <QWindow>

WarnBox* gpWarnBox = nullptr;

WarnBox::WarnBox(QWidget* parent)
    : FramedBox(parent), m_button(new ColorButton(::text(Text::Confirm, Language::English), this))
{
    m_button->setFixedSize(220, 100);
    // The small box has no height to spare below the button.
    const int freeHeight = height() - m_button->height();
    m_button->move((width() - m_button->width()) / 2, byScreen(freeHeight * 8 / 13, freeHeight - 8));
    connect(m_button, &ColorButton::clicked, this, &QDialog::accept);
}

void WarnBox::setButtonText(const QString& caption)
{
    m_button->setText(caption);
}

void WarnBox::showAndPaint()
{
    show();
    const QDeadlineTimer patience(500);
    while (!windowHandle()->isExposed() && !patience.hasExpired()) {
        QThread::msleep(1);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    repaint();
}

int WarnBox::exec()
{
    if (!isAwaited())
        m_awaitedMessage = text();
    return FramedBox::exec();
}

void WarnBox::withdraw(const QString& message)
{
    if (text() != message)
        return;
    if (isAwaited() && m_awaitedMessage != message)
        setText(m_awaitedMessage);
    else
        hide();
}

void WarnBox::paintEvent(QPaintEvent*)
{
    paintMessage({0, 5, width(), m_button->y() - 7});
}

void WarnBox::showEvent(QShowEvent* event)
{
    if (isScreenOff()) {
        LCDOnOff(true);
        emit screenWoken();
    }
    FramedBox::showEvent(event);
}
