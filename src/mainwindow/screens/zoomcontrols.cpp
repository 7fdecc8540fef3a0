#include "mainwindow/screens/zoomcontrols.h"

#include "core/globals.h"
#include "mainwindow/screens/cameraviews.h"
#include "uikit/controls/colorbutton.h"
#include "uikit/skin.h"

namespace {

constexpr double zoomStep = 1.2;
constexpr double leastZoom = 1.1;
constexpr double mostZoom = 32;

// On a low screen the column moves up, clear of the status bar's lamps.
QRect buttonPlace(int index)
{
    constexpr int pitch = 75;
    constexpr int buttonCount = 7;
    const int top = std::min(300, gShowH - byScreen(100, 60) - buttonCount * pitch);
    return {5, top + index * pitch, 70, 70};
}

} // namespace

ZoomControls::ZoomControls(ViewState& view, CameraViews& views, QWidget* window) : m_view(view), m_views(views)
{
    constexpr std::pair<MovePicture, void (ZoomControls::*)()> actions[] = {
        {MovePicture::Enlarge, &ZoomControls::MEnlargeScale},  {MovePicture::Origin, &ZoomControls::MRecovery},
        {MovePicture::Reduce, &ZoomControls::MReductionScale}, {MovePicture::Up, &ZoomControls::SlotMoveT},
        {MovePicture::Down, &ZoomControls::SlotMoveB},         {MovePicture::Left, &ZoomControls::SlotMoveL},
        {MovePicture::Right, &ZoomControls::SlotMoveR},
    };
    for (const auto& [picture, action] : actions) {
        auto* button = new ColorButton(movePicture(picture), window);
        button->setGeometry(buttonPlace(static_cast<int>(m_buttons.size())));
        if (picture != MovePicture::Origin)
            button->SetRepeat();
        connect(button, &ColorButton::clicked, &m_hideTimer, qOverload<>(&QTimer::start));
        connect(button, &ColorButton::clicked, this, action);
        m_buttons.push_back(button);
    }
    MShowHide(ZoomButtons::Hidden);

    m_hideTimer.setSingleShot(true);
    m_hideTimer.setInterval(std::chrono::seconds(30));
    m_hideTimer.callOnTimeout(this, &ZoomControls::MHideAll);
    connect(&views, &CameraViews::laidOut, this,
            [this] { MShowHide(m_views.shownAlone() ? ZoomButtons::EnlargeOnly : ZoomButtons::Hidden); });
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
    if (m_view.zoomButtons == ZoomButtons::All)
        MShowHide(ZoomButtons::EnlargeOnly);
}

void ZoomControls::MEnlargeScale()
{
    if (m_view.zoomButtons == ZoomButtons::All)
        MScale(Zoom::In);
    else
        MShowHide(ZoomButtons::All);
}

void ZoomControls::MScale(Zoom zoom)
{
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
    m_view.pan += direction * m_view.zoom;
    m_views.repaint();
}
