#include "uikit/controls/combobox.h"

#include "core/globals.h"
#include "uikit/fittedtext.h"

#include <QEvent>
#include <QListView>
#include <QStylePainter>

ComboBox::ComboBox(QWidget* parent) : QComboBox(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setView(new QListView(this));
    installEventFilter(this);
}

void ComboBox::setItemHeight(int pixels)
{
    setStyleSheet(QStringLiteral("QComboBox QAbstractItemView::item{height:%1px;}QComboBox::tab-bar{border-width:0px;}")
                      .arg(pixels));
}

// A style sheet keeps the list from inheriting the font, and a long entry needs more room than the box has.
void ComboBox::showPopup()
{
    view()->setFont(font());
    view()->setMinimumWidth(view()->sizeHintForColumn(0) + 2 * view()->frameWidth());
    QComboBox::showPopup();
}

bool ComboBox::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == this && event->type() == QEvent::MouseButtonPress)
        emit clicked();
    return QComboBox::eventFilter(watched, event);
}

void ComboBox::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    painter.drawComplexControl(QStyle::CC_ComboBox, option);

    const QRect area = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    painter.setPen(palette().color(QPalette::ButtonText));
    // The small screen's combo boxes have their sizes already; on a larger one an entry may come down to the least.
    constexpr int smallestSize = 12;
    const int size = fontInfo().pixelSize();
    drawFittedText(painter, area, Qt::AlignLeft | Qt::AlignVCenter, currentText(), size,
                   isSmallScreen() ? size : smallestSize);
}
