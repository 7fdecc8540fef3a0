// A label whose text wraps to stay within it. The font's pixel size is the one that it uses; only below a smallest
// size, when one is set, may a text that does not fit even wrapped become smaller.
#pragma once

#include <QLabel>

class FittedLabel : public QLabel {
public:
    FittedLabel(const QString& text, QWidget* parent, int pixelSize, const QColor& colour = Qt::yellow);

    void setSmallestSize(int pixels) { m_smallest = pixels; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_smallest = 0;
};
