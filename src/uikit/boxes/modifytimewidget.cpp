#include "uikit/boxes/modifytimewidget.h"

#include "core/globals.h"
#include "core/texts.h"
#include "uikit/controls/editdatetime.h"
#include "uikit/skin.h"

#include <QPainter>

ModifyTimeWidget::ModifyTimeWidget(QWidget* parent) : ChooseBox(parent), m_editor(new EditDateTime({}, this))
{
    m_editor->move((width() - m_editor->width()) / 2, byScreen(50, 0));
    setAnswerCaptions(::text(Text::Confirm), ::text(Text::Cancel));
}

// The thin outline sets it off from the settings screen, which has the same background.
void ModifyTimeWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintBackground(painter);
    painter.setPen(QColor(skin::faintInk));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}
