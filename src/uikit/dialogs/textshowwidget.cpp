/*
 * Lays a text browser over the whole of a frameless widget, and a picture button over its top
 * right corner. The constructor builds for 560 x 300; fitInto() can later shrink the browser with
 * the widget, and the button follows the right edge.
 */
#include "uikit/dialogs/textshowwidget.h"

#include <QPushButton>
#include <QTextBrowser>

namespace {

constexpr QSize builtSize(560, 300);

} // namespace

TextShowWidget::TextShowWidget(QWidget* parent)
    : QWidget(parent, Qt::CustomizeWindowHint | Qt::FramelessWindowHint), m_browser(new QTextBrowser(this))
{
    setFixedSize(builtSize);
    setStyleSheet("outline:0px; border:2px solid #00BCD4");

    m_browser->setStyleSheet("font-size:15px;");
    m_browser->setFixedSize(size());

    m_close = new QPushButton(QIcon("./images/error.png"), {}, this);
    QPushButton* close = m_close;
    close->setStyleSheet("outline:0px;border:none;background-color:rgba(110,110,110,0)");
    // 500 + 60 is the built width, so the button ends at the right edge.
    close->setGeometry(500, 0, 60, 60);
    close->setIconSize({40, 40});
    connect(close, &QPushButton::clicked, this, [this] {
        emit sigHideWidget();
        hide();
    });
    hide();
}

void TextShowWidget::fitInto(const QSize& room)
{
    setFixedSize(room.boundedTo(builtSize));
    m_browser->setFixedSize(size());
    m_close->move(width() - m_close->width(), 0);
}
