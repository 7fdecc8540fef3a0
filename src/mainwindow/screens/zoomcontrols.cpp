/*
 * Zooms and pans through a ViewState that is shared with the camera views, and asks those to
 * repaint after each change. A new layout of the views folds the buttons to the first one or to
 * none; pressing that one unfolds the rest, and the timer folds them again. Apart from this,
 * relocate() picks the column's side whenever the views are laid out or a watched widget shows,
 * hides, moves or changes size.
 */
#include "mainwindow/screens/zoomcontrols.h"

#include "cameras/view/cammerwidget.h"
#include "core/globals.h"
#include "mainwindow/screens/cameraviews.h"
#include "uikit/controls/colorbutton.h"
#include "uikit/skin.h"

#include <QEvent>

namespace {

constexpr double zoomStep = 1.2;
// Lies between 1 and the first step of 1.2, so that stepping back out of 1.2 falls below it and
// MScale() sets exactly 1, whatever the rounding.
constexpr double leastZoom = 1.1;
constexpr double mostZoom = 32;

constexpr int pitch = 75;
constexpr int buttonSide = 70;
constexpr int edgeGap = 5;
constexpr int buttonCount = 7;

// On a low screen the column moves up, clear of the status bar's lamps.
QRect buttonPlace(int index, int left)
{
    // With gShowH at 1080 and 100 kept free, 1080 - 100 - 7 * 75 = 455, so the column starts at
    // 300; with 768 it starts at 143.
    const int top = std::min(300, gShowH - byScreen(100, 60) - buttonCount * pitch);
    return {left, top + index * pitch, buttonSide, buttonSide};
}

QRect columnAt(int left)
{
    return buttonPlace(0, left) | buttonPlace(buttonCount - 1, left);
}

int overlapOf(const QRect& column, const std::vector<QRect>& areas)
{
    // Counts the areas that are touched, not how much of them is covered.
    int overlap = 0;
    for (const QRect& area : areas)
        overlap += column.intersects(area) ? 1 : 0;
    return overlap;
}

} // namespace

ZoomControls::ZoomControls(ViewState& view, CameraViews& views, QWidget* window) : m_view(view), m_views(views)
{
    // This order is the order down the column. Enlarge has to stay first, because MShowHide()
    // takes the front button for it.
    constexpr std::pair<MovePicture, void (ZoomControls::*)()> actions[] = {
        {MovePicture::Enlarge, &ZoomControls::MEnlargeScale},  {MovePicture::Origin, &ZoomControls::MRecovery},
        {MovePicture::Reduce, &ZoomControls::MReductionScale}, {MovePicture::Up, &ZoomControls::SlotMoveT},
        {MovePicture::Down, &ZoomControls::SlotMoveB},         {MovePicture::Left, &ZoomControls::SlotMoveL},
        {MovePicture::Right, &ZoomControls::SlotMoveR},
    };
    for (const auto& [picture, action] : actions) {
        auto* button = new ColorButton(movePicture(picture), window);
        button->setGeometry(buttonPlace(static_cast<int>(m_buttons.size()), edgeGap));
        if (picture != MovePicture::Origin)
            button->SetRepeat();
        // Each click starts the 30 seconds anew, so the column does not fold while it is in use.
        connect(button, &ColorButton::clicked, &m_hideTimer, qOverload<>(&QTimer::start));
        connect(button, &ColorButton::clicked, this, action);
        m_buttons.push_back(button);
    }
    MShowHide(ZoomButtons::Hidden);

    m_hideTimer.setSingleShot(true);
    m_hideTimer.setInterval(std::chrono::seconds(30));
    m_hideTimer.callOnTimeout(this, &ZoomControls::MHideAll);
    connect(&views, &CameraViews::laidOut, this, [this] {
        MShowHide(m_views.shownAlone() ? ZoomButtons::EnlargeOnly : ZoomButtons::Hidden);
        relocate();
    });
}

void ZoomControls::keepClearOf(QWidget* widget)
{
    // The pointer is not owned, and relocate() follows it each time, so the widget has to live as
    // long as that can run.
    m_obstacles.push_back(widget);
    widget->installEventFilter(this);
}

bool ZoomControls::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::Move:
    case QEvent::Resize: relocate(); break;
    default: break;
    }
    // The event is only observed: the base class returns false, and the widget still gets it.
    return QObject::eventFilter(watched, event);
}

// The side that is free of columns, and of the failed regions that the operator has come to look at.
void ZoomControls::relocate()
{
    int left = edgeGap;
    int right = gShowW - buttonSide - edgeGap;
    for (const QWidget* obstacle : m_obstacles) {
        if (!obstacle->isVisible())
            continue;
        // An obstacle over x 0 to 199 moves the left column to 199 + 1 + 5 = 205. The next
        // obstacle is tested against the moved column.
        if (obstacle->geometry().intersects(columnAt(left)))
            left = obstacle->geometry().right() + 1 + edgeGap;
        if (obstacle->geometry().intersects(columnAt(right)))
            right = obstacle->geometry().left() - buttonSide - edgeGap;
    }
    const CammerWidget* shown = m_views.shownAlone();
    const std::vector<QRect> failed = shown ? shown->failedAreas() : std::vector<QRect>();
    // The right side must touch fewer failed areas to be chosen. A tie, also that of no failed
    // areas, goes to the left.
    const int chosen = overlapOf(columnAt(right), failed) < overlapOf(columnAt(left), failed) ? right : left;
    for (std::size_t index = 0; index < m_buttons.size(); ++index)
        m_buttons[index]->setGeometry(buttonPlace(static_cast<int>(index), chosen));
}

void ZoomControls::MShowHide(ZoomButtons shown)
{
    m_view.zoomButtons = shown;
    for (ColorButton* button : m_buttons)
        button->setVisible(shown == ZoomButtons::All ||
                           (shown == ZoomButtons::EnlargeOnly && button == m_buttons.front()));
}

void ZoomControls::MHideAll()
{
    // Hidden must stay hidden: the timer may still be running when the views have left the single
    // camera.
    if (m_view.zoomButtons == ZoomButtons::All)
        MShowHide(ZoomButtons::EnlargeOnly);
}

void ZoomControls::MEnlargeScale()
{
    // While the other buttons are folded away, the press only brings them out, and the zoom stays
    // as it is.
    if (m_view.zoomButtons == ZoomButtons::All)
        MScale(Zoom::In);
    else
        MShowHide(ZoomButtons::All);
}

void ZoomControls::MScale(Zoom zoom)
{
    // Taken before the zoom changes, so that the same point stays under the centre. With the
    // centre at x 600, pan 0 and zoom 1, the point is 600; at zoom 1.2 the pan becomes 600 - 720 =
    // -120.
    const QPointF pointUnderCentre = (m_view.zoomCentre - m_view.pan) / m_view.zoom;
    m_view.zoom = zoom == Zoom::In ? std::min(m_view.zoom * zoomStep, mostZoom) : m_view.zoom / zoomStep;
    m_view.pan = m_view.zoomCentre - pointUnderCentre * m_view.zoom;

    if (zoom == Zoom::Back || m_view.zoom < leastZoom) {
        m_view.zoom = 1;
        m_view.pan = {};
    }
    m_views.repaint();
}

void ZoomControls::SlotMove(QPointF direction)
{
    if (m_view.zoom <= 1)
        return;
    // Multiplied by the zoom, a step is one unit of the unzoomed picture: at zoom 4 the pan
    // changes by 4.
    m_view.pan += direction * m_view.zoom;
    m_views.repaint();
}
