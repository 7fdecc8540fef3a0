// Shows the panel's screen on the desktop, at any size, with the mouse as the finger.
#pragma once

#include <QRasterWindow>
#include <QTimer>

namespace rig {

class Screen;

class ScreenWindow : public QRasterWindow {
public:
    // As large as fits the desktop.
    explicit ScreenWindow(Screen& panel);

private:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

    QRect pictureArea() const;
    QPoint onPanel(QPointF point) const;

    Screen& m_panel;
    QTimer m_refresh;
};

} // namespace rig
