/*
 * Mirrors the panel into a desktop window and passes the left mouse button back as touches. A
 * timer asks for a repaint, and each repaint takes a new picture from the panel. Drawing and mouse
 * handling both rely on pictureArea(), so a click lands on what is seen under it.
 */
#include "rig/cell/screenwindow.h"

#include "rig/cell/screen.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

namespace rig {
namespace {

// Leaves room for the title bar, and for a strip of the terminal behind.
constexpr double shareOfDesktop = 0.85;
constexpr std::chrono::milliseconds refreshPeriod{50};

} // namespace

ScreenWindow::ScreenWindow(Screen& panel) : m_panel(panel)
{
    const QRect desktop = screen()->availableGeometry();
    QRect place({}, panel.size().scaled(desktop.size() * shareOfDesktop, Qt::KeepAspectRatio));
    place.moveCenter(desktop.center());
    setGeometry(place);
    setTitle("Mould monitor");

    m_refresh.callOnTimeout([this] { update(); });
    m_refresh.start(refreshPeriod);
}

void ScreenWindow::paintEvent(QPaintEvent*)
{
    const QRect area = pictureArea();
    QPainter painter(this);
    painter.fillRect(QRect({}, size()), Qt::black);
    // The area already has the panel's proportions. Scaling to device pixels keeps the picture
    // sharp on a dense desktop.
    painter.drawImage(area, m_panel.picture().scaled(area.size() * devicePixelRatio(), Qt::IgnoreAspectRatio,
                                                     Qt::SmoothTransformation));
}

void ScreenWindow::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_panel.press(onPanel(event->localPos()));
}

void ScreenWindow::mouseMoveEvent(QMouseEvent* event)
{
    // A move event carries no button of its own, so the held buttons are asked.
    if (event->buttons() & Qt::LeftButton)
        m_panel.move(onPanel(event->localPos()));
}

void ScreenWindow::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_panel.release();
}

QRect ScreenWindow::pictureArea() const
{
    QRect area({}, m_panel.size().scaled(size(), Qt::KeepAspectRatio));
    area.moveCenter(QRect({}, size()).center());
    return area;
}

QPoint ScreenWindow::onPanel(QPointF point) const
{
    // One factor serves both axes. A 1920x1080 panel in a 960x640 window fills 960x540 from y =
    // 50, so (480, 320) becomes (960, 540).
    const QRect area = pictureArea();
    return ((point - area.topLeft()) * m_panel.size().width() / area.width()).toPoint();
}

} // namespace rig
