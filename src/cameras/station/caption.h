// A line of text on a contrasting plate, so that it can be read on bright steel and in shadow alike.
// It is drawn once, when it is made; painting it is one small blit.
#pragma once

#include <QColor>
#include <QImage>

class QPainter;

class Caption {
public:
    Caption(const QString& text, const QColor& colour, int pixelSize);

    // What it covers when its baseline starts at this point, as for QPainter::drawText.
    QRect boxAt(QPoint baseline) const { return {baseline - m_baseline, m_image.size()}; }
    // What it covers when it is left-aligned and vertically centred on this point.
    QRect boxBeside(QPoint leftMiddle) const;

    void draw(QPainter& painter, const QRect& box) const;
    int sizeInBytes() const { return static_cast<int>(m_image.sizeInBytes()); }

private:
    QImage m_image;
    QPoint m_baseline;
    QString m_text;
    QColor m_colour;
    int m_pixelSize = 0;
};
