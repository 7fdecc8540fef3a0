#include "uikit/boxes/framedbox.h"

#include "core/globals.h"
#include "uikit/controls/colorbutton.h"
#include "uikit/fittedtext.h"
#include "uikit/skin.h"

#include <QApplication>
#include <QPainter>
#include <QPointer>

namespace {

constexpr QRgb messageRed = 0xffff4545; // Pure red is hard to read on the dark background.

} // namespace

FramedBox::FramedBox(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setAttribute(Qt::WA_QuitOnClose, false);
    resize(byScreen(QSize(750, 370), QSize(420, 180)));
    centre();
}

void FramedBox::setText(const QString& text)
{
    m_text = text;
    update();
}

int FramedBox::exec()
{
    if (m_awaited)
        return Rejected;
    // A window becomes modal only as it is shown.
    hide();
    m_awaited = true;
    const QPointer<FramedBox> alive = this;
    const int result = QDialog::exec();
    if (alive)
        m_awaited = false;
    return result;
}

// A box that comes up over a modal dialog must be modal too: it could not be touched otherwise, and would hide the
// buttons of the dialog that blocks it.
void FramedBox::setVisible(bool visible)
{
    if (visible && !isVisible()) {
        setWindowModality(m_awaited || QApplication::activeModalWidget() ? Qt::ApplicationModal : Qt::NonModal);
        centre();
    }
    QDialog::setVisible(visible);
}

void FramedBox::centre()
{
    move(gShowW / 2 - width() / 2, gShowH / 2 - height() / 2);
}

void FramedBox::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    raise();
}

void FramedBox::addAnswerButtons(const QString& acceptCaption, const QString& rejectCaption, int top)
{
    const QSize size = byScreen(QSize(220, 100), QSize(140, 60));
    m_acceptButton = new ColorButton(acceptCaption, this);
    m_rejectButton = new ColorButton(rejectCaption, this);
    m_acceptButton->setGeometry({{byScreen(100, 30), top}, size});
    m_rejectButton->setGeometry({{byScreen(430, 240), top}, size});
    connect(m_acceptButton, &ColorButton::clicked, this, &QDialog::accept);
    connect(m_rejectButton, &ColorButton::clicked, this, &QDialog::reject);
}

void FramedBox::setAnswerCaptions(const QString& acceptCaption, const QString& rejectCaption)
{
    m_acceptButton->setText(acceptCaption);
    m_rejectButton->setText(rejectCaption);
}

void FramedBox::paintBackground(QPainter& painter) const
{
    if (gpPixmapBG)
        painter.drawPixmap(rect(), *gpPixmapBG);
}

void FramedBox::paintBox(const QRect& textArea, Qt::Alignment alignment, const QColor& colour)
{
    QPainter painter(this);
    paintBackground(painter);
    painter.setPen(colour);
    drawFittedText(painter, textArea, alignment, m_text, byScreen(40, 20));
    painter.setPen(QPen(Qt::white, 5));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void FramedBox::paintMessage(const QRect& textArea, Qt::Alignment alignment)
{
    const int inset = byScreen(20, 10);
    paintBox(textArea.adjusted(inset, 0, -inset, 0), alignment, messageRed);
}
