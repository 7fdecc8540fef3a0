// What a screen shows in letters, as its widgets paint it: every run of text with the size that it is drawn at.
#pragma once

#include <QRect>
#include <QString>

#include <vector>

class QWidget;

struct PaintedText {
    const QWidget* widget; // That painted it.
    QString text;
    double pixelSize; // As it reaches the screen, after any scaling of the painter.
    QRect area;       // In the coordinates of the screen's top widget.
};

// Every visible widget under the top one paints in turn, the top one included.
std::vector<PaintedText> paintedTexts(QWidget* top);
