// A dark, translucent plate that keeps controls readable over the picture. Touches go through it.
#pragma once

#include <QWidget>

class Backdrop : public QWidget {
public:
    explicit Backdrop(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};
