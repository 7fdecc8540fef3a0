/*
 * Creates a view for each station and lays the views out, as a grid or with one filling the whole
 * area. The shown camera in the shared state decides which: show sets it, and ChangeCammer applies
 * it and tells the listeners.
 */
#include "mainwindow/screens/cameraviews.h"

#include "cameras/station/camerastation.h"
#include "cameras/view/cammerwidget.h"
#include "core/globals.h"

namespace {

QRect gridCell(int camera)
{
    const int rows = numCamera > 2 ? 2 : 1;
    const int columns = std::max(2, (numCamera + 1) / 2);
    // Three columns do not divide every width, so cells get a pixel more and the overlap is cut
    // off: 1024 gives 342 each, and the last one ends at 1024 instead of 1026.
    const QSize cell(gShowW / columns + (columns == 3 ? 1 : 0), gShowH / rows);
    const QPoint corner(camera % columns * cell.width(), camera / columns * cell.height());
    return QRect(corner, cell) & QRect(0, 0, gShowW, gShowH);
}

} // namespace

CameraViews::CameraViews(std::vector<std::unique_ptr<CameraStation>> stations, MonitorState& state, QWidget* window)
    : m_view(state.view)
{
    for (std::unique_ptr<CameraStation>& station : stations) {
        // Taken before the move below, which leaves the unique_ptr null.
        m_stations.push_back(station.get());
        auto* view = new CammerWidget(std::move(station), state, window);
        connect(view, &CammerWidget::pressed, this, &CameraViews::pressed);
        connect(view, &CammerWidget::cameraChosen, this, &CameraViews::show);
        m_views.push_back(view);
    }
}

// They refer to the state, which goes before the window deletes its children.
CameraViews::~CameraViews()
{
    qDeleteAll(m_views);
}

CammerWidget* CameraViews::shownAlone() const
{
    return m_view.shownCamera < numCamera ? m_views[m_view.shownCamera] : nullptr;
}

void CameraViews::show(int camera)
{
    m_view.shownCamera = camera;
    ChangeCammer();
}

void CameraViews::ChangeCammer()
{
    m_view.pan = {};
    m_view.zoom = 1;
    // With one camera, show(numCamera) would ask for a grid of one; it is shown alone instead.
    if (numCamera == 1)
        m_view.shownCamera = 0;

    const CammerWidget* alone = shownAlone();
    for (int camera = 0; camera < numCamera; ++camera) {
        CammerWidget* view = m_views[camera];
        view->setGeometry(alone ? QRect(0, 0, gShowW, gShowH) : gridCell(camera));
        view->setVisible(!alone || view == alone);
    }
    repaint();
    emit laidOut();
}

void CameraViews::repaint()
{
    for (CammerWidget* view : m_views)
        view->update();
}
