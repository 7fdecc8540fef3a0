/*
 * Sets up a frameless, opaque page of fixed size that starts hidden and comes to the front
 * whenever it is shown.
 */
#include "records/recordswindow.h"

#include "core/globals.h"

RecordsWindow::RecordsWindow(QWidget* parent) : QWidget(parent, Qt::FramelessWindowHint)
{
    setAutoFillBackground(true);
    // Otherwise a tap that nothing here handles would reach the parent window underneath.
    setAttribute(Qt::WA_NoMousePropagation);
    move(0, 0);
    setFixedSize(gShowW, gShowH);
    // An explicit hide keeps a child window from appearing together with its parent.
    hide();
}

void RecordsWindow::showEvent(QShowEvent* event)
{
    raise();
    QWidget::showEvent(event);
}
