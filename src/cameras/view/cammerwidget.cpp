/*
 * Connects one camera station's picture with the operator's touches. A press in the grid chooses
 * this camera; otherwise mouse events go to the region gestures while the template is the image
 * source, or pan the picture. Painting and region work are passed on to the objects in Parts.
 * Zoom, pan and the shown camera live in the shared MonitorState, where zoomCentre doubles as the
 * last position that panning measures from. A one-second timer toggles the alarm marks.
 */
#include "cameras/view/cammerwidget.h"

#include "cameras/view/cavityboxes.h"
#include "cameras/view/regionoverlay.h"
#include "cameras/view/statuslines.h"
#include "cameras/view/viewpainter.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

constexpr std::chrono::seconds blinkPeriod{1};
constexpr double leastZoomToPan = 1.1;

} // namespace

struct CammerWidget::Parts {
    Parts(QWidget& view, CameraStation& station, EditorState& state)
        : editor(station, state),
          gestures(editor, state, viewScaleFor(station.imageSize())),
          overlay(view, station, editor),
          cavityBoxes(view, station.data().editStore)
    {
    }

    // Stays first: members are built in this order, and the gestures and the overlay are handed
    // the editor.
    RegionEditor editor;
    RegionGestures gestures;
    RegionOverlay overlay;
    CavityBoxes cavityBoxes;
    ViewPainter painter;
};

// The parts refer to the station, so m_station is declared before m_parts and outlives it.
CammerWidget::CammerWidget(std::unique_ptr<CameraStation> station, MonitorState& state, QWidget* parent)
    : QWidget(parent),
      m_station(std::move(station)),
      m_state(state),
      m_parts(std::make_unique<Parts>(*this, *m_station, state.editor))
{
    // Qt no longer clears the background, so each paint has to fill the whole exposed area.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    hide();
    connect(&m_blinkTimer, &QTimer::timeout, this, &CammerWidget::TimerShowAlarm);
}

// Defined here because unique_ptr needs the complete Parts to delete it.
CammerWidget::~CammerWidget() = default;

void CammerWidget::startAlarmBlink()
{
    m_blinkTimer.start(blinkPeriod);
}

void CammerWidget::resetAlarmMarks()
{
    m_alarmMarksOn = false;
}

void CammerWidget::TimerShowAlarm()
{
    const bool ok = m_station->data().ok;
    // Flips at each tick while the station is NG. Once it is OK the marks go off, and the update()
    // below still runs to wipe them.
    m_alarmMarksOn = !ok && !m_alarmMarksOn;
    if (ok)
        m_blinkTimer.stop();
    update();
}

void CammerWidget::updateCountdown()
{
    update(0, 0, width(), statusLinesHeight);
}

bool CammerWidget::hasSelectedRegion() const
{
    return m_parts->editor.selection().has_value();
}

void CammerWidget::DeselectROI()
{
    m_parts->gestures.cancel();
    m_parts->editor.deselect();
}

void CammerWidget::DeleteROI()
{
    m_parts->editor.removeSelected();
    ShowHideROIPara();
}

void CammerWidget::deleteAllRegions()
{
    m_parts->editor.removeAll();
    ShowHideROIPara();
}

void CammerWidget::SavePolygon()
{
    if (m_parts->gestures.SavePolygon())
        ShowHideROIPara();
}

void CammerWidget::ShowHideROIPara()
{
    m_parts->overlay.ShowHideROIPara();
}

void CammerWidget::ShowHideCheckBox(bool shown)
{
    m_parts->cavityBoxes.ShowHideCheckBox(shown);
}

void CammerWidget::SetCheckBoxState()
{
    m_parts->cavityBoxes.SetCheckBoxState();
}

void CammerWidget::mousePressEvent(QMouseEvent* event)
{
    if (isShownAlone())
        MUpdateXYV(event->pos());
    emit pressed();

    // numCamera as the shown camera stands for the grid. Such a press only picks the camera and
    // doesn't reach the regions.
    if (m_state.view.shownCamera == numCamera) {
        m_state.view.shownCamera = m_station->slot();
        emit cameraChosen(m_station->slot());
    } else if (gSource == ImageSource::Template) {
        touchRegions(viewPoint(*event));
    } else {
        unsetCursor();
    }
    QWidget::mousePressEvent(event);
}

void CammerWidget::touchRegions(QPoint point)
{
    RegionGestures& gestures = m_parts->gestures;
    // The request is used up by this press, so the next one is an ordinary touch again.
    if (std::exchange(m_state.editor.copyPending, false)) {
        gestures.SlotCopyArea(point);
        ShowHideROIPara();
    } else if (gestures.closesPolygon(point)) {
        emit polygonClosed();
    } else {
        gestures.press(point);
    }
    setCursor(gestures.cursorAt(point));
    update();
}

void CammerWidget::mouseMoveEvent(QMouseEvent* event)
{
    if (gSource == ImageSource::Template) {
        RegionGestures& gestures = m_parts->gestures;
        const QPoint point = viewPoint(*event);
        gestures.move(point);
        setCursor(gestures.cursorAt(point));
        // Only a move that no gesture is using may pan, and only where the editor doesn't claim
        // the point.
        if (!gestures.isIdle())
            update();
        else if (!m_parts->editor.PtInRectMove(point))
            pan(*event);
    } else if (showsLiveFrames()) {
        pan(*event);
    }
    QWidget::mouseMoveEvent(event);
}

void CammerWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (gSource == ImageSource::Template) {
        m_parts->gestures.release();
        ShowHideROIPara();
    }
    QWidget::mouseReleaseEvent(event);
}

// The zoom buttons keep what was last under the finger in its place.
void CammerWidget::MUpdateXYV(QPoint position)
{
    m_state.view.zoomCentre = position;
}

void CammerWidget::pan(const QMouseEvent& event)
{
    ViewState& view = m_state.view;
    if (view.zoomButtons != ZoomButtons::All || view.zoom <= leastZoomToPan || !(event.buttons() & Qt::LeftButton))
        return;
    // A move from (100, 100) to (110, 95) adds (10, -5). The new position has to be stored
    // afterwards, or the same distance would count again at the next move.
    view.pan += event.pos() - view.zoomCentre;
    MUpdateXYV(event.pos());
    update();
}

bool CammerWidget::isShownAlone() const
{
    return m_state.view.shownCamera == m_station->slot();
}

QPoint CammerWidget::viewPoint(const QMouseEvent& event) const
{
    // Undoes pan and zoom: with pan (100, 0) and zoom 2, a touch at (300, 200) becomes (100, 100).
    const QPointF point = (event.pos() - m_state.view.pan) / m_state.view.zoom;
    return {static_cast<int>(point.x()), static_cast<int>(point.y())};
}

std::vector<QRect> CammerWidget::failedAreas() const
{
    const StationData& data = m_station->data();
    if (data.ok)
        return {};
    // Goes through viewport(), so the rectangles follow pan and zoom only when the view is shown
    // alone.
    const QTransform fromImage = viewport().fromImage(m_station->imageSize());
    const int detection = m_state.cycle.currentDetection;
    const std::vector<Region>& regions = data.liveStore.regions[detection];
    std::vector<QRect> areas;
    for (std::size_t index = 0; index < regions.size(); ++index) {
        if (!data.results[detection][index].ok)
            areas.push_back(fromImage.mapRect(regions[index].imageBox()));
    }
    return areas;
}

Viewport CammerWidget::viewport() const
{
    return isShownAlone() ? Viewport{size(), m_state.view.pan, m_state.view.zoom} : Viewport{size(), {}, 1};
}

void CammerWidget::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    // The column is shifted by the view's position in its parent and clipped to the view: with the
    // view at x 400, a column at 700 starts at 300.
    m_parts->painter.paint(painter, {*m_station, m_state, m_parts->editor, m_parts->gestures, viewport(), event->rect(),
                                     m_alarmMarksOn, m_state.editor.column.translated(-pos()) & rect()});
}
