/*
 * Paints a rounded plate, about three quarters opaque, over its whole area.
 */
#include "cameras/view/backdrop.h"

#include <QPainter>

Backdrop::Backdrop(QWidget* parent) : QWidget(parent)
{
    // Qt leaves out the widget's children as well, so controls have to be siblings of the plate.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Backdrop::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(12, 18, 28, 190));
    painter.drawRoundedRect(rect(), 8, 8);
}
