/*
 * Paints the label's text through drawFittedText instead of QLabel's own painting, reading the
 * text, area, alignment and real font size afresh at each paint.
 */
#include "uikit/controls/fittedlabel.h"

#include "core/fonts.h"
#include "uikit/fittedtext.h"
#include "uikit/skin.h"

#include <QPainter>

FittedLabel::FittedLabel(const QString& text, QWidget* parent, int pixelSize, const QColor& colour)
    : QLabel(text, parent)
{
    setFont(screenFont(pixelSize));
    setTextColour(this, colour);
}

void FittedLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    drawFittedText(painter, contentsRect(), alignment(), text(), fontInfo().pixelSize(), m_smallest);
}
