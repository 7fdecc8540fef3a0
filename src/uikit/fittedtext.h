// Text that is never clipped, whatever the language and the screen.
#pragma once

#include <QRect>
#include <QString>

class QPainter;

// Draws in the screen font with the painter's pen. A text that is too large for the area is made smaller or wrapped.
void drawFittedText(QPainter& painter, const QRect& area, Qt::Alignment alignment, const QString& text, int pixelSize);

// The largest size up to pixelSize at which the text fits the area without being wrapped.
int fittingPixelSize(const QString& text, const QSize& area, int pixelSize);
