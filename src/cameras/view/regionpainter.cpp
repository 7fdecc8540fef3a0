/*
 * Paints regions, their labels, the shape being drawn and the colour legend over a camera picture.
 * Two transforms carry everything to the widget: one from view coordinates, in which outlines are
 * kept, and one from image pixels, in which blobs and region boxes are kept. Outlines and the
 * preview are drawn under a transform between save and restore, while labels and the legend are
 * placed directly in widget pixels and so need the painter without it. Painter and scene are held
 * by reference and must outlive the object.
 */
#include "cameras/view/regionpainter.h"

#include "cameras/view/captionlayout.h"
#include "core/texts.h"
#include "inspection/engine/regionrules.h"
#include "uikit/screenfit.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

constexpr QColor filterColour(0, 0, 255);
constexpr QColor areaColour(0xE9, 0x96, 0x7A);

// Beyond this zoom the labels stop growing, or they would hide what the operator has zoomed in on.
constexpr double largestLabelZoom = 1.5;

int labelSize()
{
    return fitted(30, 14);
}

} // namespace

RegionPainter::RegionPainter(QPainter& painter, const ViewScene& scene)
    : m_painter(painter),
      m_scene(scene),
      m_fromView(scene.viewport.fromView()),
      m_fromImage(scene.viewport.fromImage(scene.station.imageSize())),
      m_labels(RegionLabels::Medium::View, scene.regions().size(), commonAlarmArea())
{
}

// Outlines come first and labels in a second pass, so that no outline crosses a label.
void RegionPainter::drawRegions()
{
    m_painter.save();
    for (int index = 0; index < count(); ++index) {
        if (isShown(index) && needsPainting(m_scene.regions()[index]))
            drawOutline(index);
    }
    // Each outline leaves its own transform, pen and render hint behind; without this the labels
    // would be moved and scaled a second time.
    m_painter.restore();

    if (m_scene.selection())
        return;
    // Where labels overlap, that of an NG region lies on top.
    for (const bool ok : {true, false}) {
        // With region 0 NG and regions 1 and 2 OK, the order is 1, 2, 0.
        for (int index = 0; index < count(); ++index) {
            if (isShown(index) && m_scene.result(index).ok == ok)
                drawLabel(index);
        }
    }
}

bool RegionPainter::isShown(int index) const
{
    if (!m_scene.showsTemplate())
        return m_scene.regions()[index].function != RegionFunction::Position;
    // Without a selection value_or returns the index itself, so every region passes. With region 2
    // selected only that one does, unless all are being moved.
    return m_scene.selection().value_or(index) == index || m_scene.editor.moveMode() == MoveMode::All;
}

// The image box of a region that is being edited lags behind its outline, so that one can't be judged by it.
bool RegionPainter::needsPainting(const Region& region) const
{
    if (m_scene.showsTemplate() || region.circle())
        return true;
    // The margin follows the zoom: at 2.5 the box grows by 10 pixels on each side before it is
    // compared with the dirty area.
    const int reach = qRound(4 * m_scene.viewport.zoom);
    return m_fromImage.mapRect(region.imageBox()).adjusted(-reach, -reach, reach, reach).intersects(m_scene.dirty);
}

QColor RegionPainter::colourOf(int index) const
{
    if (m_scene.state.cycle.display == DisplayState::Waiting)
        return Qt::darkBlue;
    // A good overall result turns every region green, even one whose own result is not OK.
    return m_scene.station.data().ok || m_scene.result(index).ok ? Qt::green : Qt::red;
}

QString RegionPainter::labelOf(int index) const
{
    return m_labels.label(m_scene.regions()[index], index, m_scene.result(index).value);
}

QString RegionPainter::selectionText() const
{
    if (!m_scene.selection())
        return {};
    // When all regions move together, the label is that of the last one, index 11 of 12, and not
    // of the selected one.
    return labelOf(m_scene.editor.moveMode() == MoveMode::All ? count() - 1 : *m_scene.selection());
}

// Lines keep their width on the screen: they neither vanish in a grid cell nor cover the picture when it is zoomed.
void RegionPainter::usePen(const QColor& colour, int width)
{
    QPen pen(colour, width);
    pen.setCosmetic(true);
    m_painter.setPen(pen);
}

void RegionPainter::drawOutline(int index)
{
    const Region& region = m_scene.regions()[index];
    if (m_scene.showsAlarm() && !m_scene.station.data().ok && !m_scene.result(index).ok)
        drawBlobs(m_scene.result(index));

    // Must follow drawBlobs, which leaves the image transform and a red pen behind.
    m_painter.setTransform(m_fromView);
    m_painter.setRenderHint(QPainter::Antialiasing, false);
    const bool hinted = m_scene.showsTemplate() && m_scene.selection().value_or(index) == index;
    if (hinted && region.function == RegionFunction::Defect)
        drawSizeHints(region);

    usePen(colourOf(index), 1);
    // Only slanted or curved outlines of the template are smoothed; live results are drawn without
    // it.
    m_painter.setRenderHint(QPainter::Antialiasing, m_scene.showsTemplate() && !region.rectangle());
    region.Draw(m_painter);

    // The pointer is null for other shapes. An edit point equal to the vertex count or beyond it
    // gets no ring.
    const RePolygon* polygon = region.polygon();
    if (polygon && m_scene.selection() == index && m_scene.editor.editPoint() < polygon->vertices.size())
        ringAround(polygon->vertices[m_scene.editor.editPoint()]);
}

void RegionPainter::drawSizeHints(const Region& region)
{
    // The side of a square with the alarm area, rounded down: 900 gives 30 and 1000 gives 31. A
    // common area takes precedence over the region's p3, and a negative value counts as 0.
    const int areaSide = static_cast<int>(std::sqrt(std::max(0, commonAlarmArea().value_or(region.p3))));

    const QRect& box = region.imageBox();
    const ViewScale scale = viewScaleFor(m_scene.station.imageSize());
    const auto drawSquare = [&](int imageX, int side, const QColor& colour) {
        usePen(colour, 1);
        m_painter.drawRect(static_cast<int>(imageX * scale.x) - side / 2,
                           static_cast<int>(box.center().y() * scale.y) - side / 2, side, side);
    };
    // A box from x 100 to 300 gives 50, so the squares are centred at 150 and 250, before scaling
    // to view coordinates.
    const int quarter = (box.right() - box.left()) / 4;
    drawSquare(box.center().x() - quarter, filterSizeOf(region), filterColour);
    drawSquare(box.center().x() + quarter, areaSide, areaColour);
}

void RegionPainter::drawBlobs(const RegionResult& result)
{
    m_painter.setTransform(m_fromImage);
    usePen(Qt::red, 1);
    for (const cv::Rect& blob : result.blobs)
        m_painter.drawRect(blob.x, blob.y, blob.width, blob.height);
}

void RegionPainter::drawLabel(int index)
{
    const Viewport& viewport = m_scene.viewport;
    // The zoom factor is capped: at zoom 3 a letter size of 20 becomes 30, not 60.
    const int size =
        qRound(viewport.letterSize(labelSize(), byScreen(15, 12)) * std::min(viewport.zoom, largestLabelZoom));
    const QPoint anchor = m_fromView.map(m_scene.regions()[index].viewAnchor());
    // Tested by height alone, with a margin of two letter sizes, as a label can reach into the
    // dirty area from an anchor outside it.
    if (anchor.y() < m_scene.dirty.top() - 2 * size || anchor.y() > m_scene.dirty.bottom() + 2 * size)
        return;

    const Caption label = cachedCaption(labelOf(index), colourOf(index), size);
    // Raises the label above its anchor: by 15 pixels for size 20.
    QRect box = label.boxBeside(anchor - QPoint(0, size * 2 / 3 + 2));
    // The label of a region at the edge stays whole, and one under the editor's column comes out beside it.
    if (QRect({}, viewport.size).contains(anchor))
        box.moveTo(std::min(box.left(), viewport.size.width() - box.width()), std::max(box.top(), 0));
    // Comes after the clamping above, which may itself have pushed the label under the column.
    if (const QRect& column = m_scene.covered; box.intersects(column)) {
        const bool columnAtRight = column.center().x() > viewport.size.width() / 2;
        columnAtRight ? box.moveRight(column.left() - 1) : box.moveLeft(column.right() + 1);
    }
    label.draw(m_painter, box);
}

std::vector<QRect> RegionPainter::regionAreas() const
{
    std::vector<QRect> areas;
    for (int index = 0; index < count(); ++index) {
        if (isShown(index))
            areas.push_back(m_fromImage.mapRect(m_scene.regions()[index].imageBox()));
    }
    return areas;
}

void RegionPainter::ringAround(QPoint vertex)
{
    // The pen stays 2 pixels wide, but the circle's diameter of 10 is in the painter's coordinates
    // and grows with the zoom.
    usePen(Qt::cyan, 2);
    m_painter.drawEllipse(QRect(vertex - QPoint(5, 5), QSize(10, 10)));
}

void RegionPainter::drawPreview()
{
    m_painter.save();
    m_painter.setTransform(m_fromView);
    m_painter.setRenderHint(QPainter::Antialiasing, m_scene.state.editor.drawingMode != DrawingMode::Rectangle);
    usePen(Qt::green, 2);

    const QPolygon& points = m_scene.gestures.polygonPoints();
    // A shape that is ready for preview wins; the loose polygon points are used only without one.
    if (const std::optional<Region::Shape> shape = m_scene.gestures.previewShape()) {
        std::visit([this](const auto& outline) { outline.Draw(m_painter); }, *shape);
    } else if (m_scene.state.editor.drawingMode == DrawingMode::Polygon && !points.isEmpty()) {
        // An open line: the last point is not joined to the first, which the ring marks.
        m_painter.drawPolyline(points);
        ringAround(points.first());
    }
    m_painter.restore();
}

// In the lower left corner, or in another that no region and no column takes.
void RegionPainter::drawLegend()
{
    const int side = byScreen(25, 20);
    const int rowPitch = side + byScreen(15, 5);
    // With the first value of each pair, the swatch is 25, the row pitch 40 and the legend 185 by
    // 65 pixels.
    const QSize legend(byScreen(160, 110) + side, side + rowPitch);
    const QSize view = m_scene.viewport.size;
    const int margin = 10;
    const int below = view.height() - byScreen(80, 50);
    const int above = byScreen(130, 70);
    const int right = view.width() - legend.width() - margin;
    std::vector<QRect> taken = regionAreas();
    taken.push_back(m_scene.covered);
    QRect place;
    for (const QPoint corner :
         {QPoint(margin, below), QPoint(right, below), QPoint(margin, above), QPoint(right, above)}) {
        QRect candidate(corner, legend);
        // A corner under the column is not given up but moved beside it, and then tested there
        // like the others.
        if (const QRect& column = m_scene.covered; candidate.intersects(column))
            candidate.moveLeft(column.center().x() > view.width() / 2 ? column.left() - legend.width() - margin
                                                                      : column.right() + 1 + margin);
        const bool free =
            std::none_of(taken.begin(), taken.end(), [&](const QRect& area) { return area.intersects(candidate); });
        // The first candidate is kept as a fallback, so a legend that fits nowhere still appears
        // in the lower left.
        if (place.isNull() || free)
            place = candidate;
        if (free)
            break;
    }

    // QRect::right() is the last pixel inside, hence the + 1: a place from 10 to 194 puts a
    // 25-pixel swatch at 170 to 194.
    QRect swatch(place.right() + 1 - side, place.top(), side, side);
    for (const auto& [name, colour] : {std::pair(Text::FilterSize, filterColour), {Text::AlarmArea, areaColour}}) {
        const Caption caption = cachedCaption(QString("%1 :").arg(text(name)), colour, labelSize());
        caption.draw(m_painter, caption.boxBeside({place.left(), swatch.center().y()}));
        m_painter.fillRect(swatch, colour);
        swatch.translate(0, rowPitch);
    }
}
