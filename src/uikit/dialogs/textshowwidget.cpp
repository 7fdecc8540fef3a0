#include "uikit/dialogs/textshowwidget.h"

#include <QPushButton>
#include <QTextBrowser>

TextShowWidget::TextShowWidget(QWidget* parent)
    : QWidget(parent, Qt::CustomizeWindowHint | Qt::FramelessWindowHint), m_browser(new QTextBrowser(this))
{
    setFixedSize(560, 300);
    setStyleSheet("outline:0px; border:2px solid #00BCD4");

    m_browser->setStyleSheet("font-size:15px;");
    m_browser->setFixedSize(size());

    auto* close = new QPushButton(QIcon("./images/error.png"), {}, this);
    close->setStyleSheet("outline:0px;border:none;background-color:rgba(110,110,110,0)");
    close->setGeometry(500, 0, 60, 60);
    close->setIconSize({40, 40});
    connect(close, &QPushButton::clicked, this, [this] {
        emit sigHideWidget();
        hide();
    });
    hide();
}
