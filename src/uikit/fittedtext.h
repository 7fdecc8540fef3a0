// Text that keeps its size whatever the language and the screen: a line too long for its area goes on below.
#pragma once

#include <QRect>
#include <QString>

class QPainter;

// Draws in the screen font with the painter's pen. A text that is too wide for the area is wrapped. Only one that
// still does not fit is made smaller, and never below the smallest size given, which is the size of the small
// layout for that kind of text; without one the text keeps its size.
void drawFittedText(QPainter& painter, const QRect& area, Qt::Alignment alignment, const QString& text, int pixelSize,
                    int smallest = 0);

// The largest size from pixelSize down to smallest at which the text fits the area, wrapped if need be; smallest when
// it fits at none.
int largestFittingSize(const QString& text, const QSize& area, int pixelSize, int smallest);
