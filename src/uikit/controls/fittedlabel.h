// A label whose text shrinks or wraps to stay within it. The font's pixel size is the largest that it uses.
#pragma once

#include <QLabel>

class FittedLabel : public QLabel {
public:
    FittedLabel(const QString& text, QWidget* parent, int pixelSize, const QColor& colour = Qt::yellow);

protected:
    void paintEvent(QPaintEvent* event) override;
};
