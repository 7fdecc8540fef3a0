#include "uikit/boxes/choosecalinumwidget.h"

#include "core/fonts.h"
#include "core/globals.h"
#include "uikit/controls/combobox.h"

#include <algorithm>

ChooseCaliNumWidget::ChooseCaliNumWidget(QWidget* parent) : ChooseBox(parent), m_combo(new ComboBox(this))
{
    m_combo->setFont(screenFont(byScreen(33, 16)));
    m_combo->setFixedSize(200, 50);
    m_combo->move(std::min(width() / 2 + 100, width() - m_combo->width() - 15), height() / 4 - byScreen(30, 20));
    m_combo->setItemHeight(50);
    m_combo->addItems({" 4 ", " 9 ", " 25 "});
}

int ChooseCaliNumWidget::pointCount() const
{
    return m_combo->currentText().toInt();
}

void ChooseCaliNumWidget::paintEvent(QPaintEvent*)
{
    const int left = byScreen(30, 5);
    const int height = this->height() / 2 - 10;
    paintMessage({left, m_combo->geometry().center().y() - height / 2, m_combo->x() - left, height},
                 Qt::AlignLeft | Qt::AlignVCenter);
}
