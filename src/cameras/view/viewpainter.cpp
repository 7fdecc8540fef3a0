/*
 * Chooses by gSource which picture a view shows and paints it in layers: scaled frame, pixel
 * marks, regions, then text. Marks go into the picture before it reaches the widget, while regions
 * and captions are drawn by the painter on top. ScaledPicture and the converted record are kept
 * between paints, so a repaint with the same input is cheap.
 */
#include "cameras/view/viewpainter.h"

#include "cameras/station/framefiles.h"
#include "cameras/view/pixelmarks.h"
#include "cameras/view/regionpainter.h"
#include "cameras/view/statuslines.h"
#include "core/wizardpara.h"

#include <QPainter>

namespace {

constexpr QRgb defectColour = qRgb(255, 0, 0);
constexpr QRgb previewColour = qRgb(0, 255, 255);

void blit(QPainter& painter, const QImage& picture, const ViewScene& scene)
{
    // The picture has the size of the view, so the dirty rectangle serves as source and target
    // alike and the copy needs no scaling.
    painter.drawImage(scene.dirty.topLeft(), picture, scene.dirty);
    // In the grid, one steel plate would run into the next.
    if (scene.state.view.shownCamera == numCamera) {
        painter.setPen(Qt::black);
        // An outline one pixel wide reaches one pixel beyond its rectangle: for a picture 640
        // wide, width 639 puts the right line on the last column.
        painter.drawRect(picture.rect().adjusted(0, 0, -1, -1));
    }
}

QImage withMarks(const QImage& picture, const ViewScene& scene)
{
    const StationData& data = scene.station.data();
    const std::vector<Region>& regions = scene.regions();
    PixelMarks marks(picture, scene.viewport.fromImage(data.imageSize), scene.dirty);

    for (int index = 0; index < static_cast<int>(regions.size()); ++index) {
        if (scene.showsTemplate())
            marks.mark(data.ignoreMasks[scene.detection()], regions[index].area(), previewColour);
        else if (scene.showsAlarm() && scene.alarmMarksOn && !scene.result(index).ok)
            marks.mark(data.ngImage, regions[index].area(), defectColour);
    }
    // A selection exists only with the template source, so this never meets the alarm marks. It
    // comes after the ignore masks and therefore lies over them.
    if (data.hasTestResult && scene.selection())
        marks.mark(data.ngImage, regions[*scene.selection()].area(), previewColour);
    return marks.picture();
}

bool showsRegions(const ViewScene& scene)
{
    const DisplayState display = scene.state.cycle.display;
    return scene.showsTemplate() || scene.showsAlarm() || display == DisplayState::Result ||
           (display == DisplayState::Waiting && gpWPara->isOn(Word::ShowRegionsLive));
}

bool showsVerdict(const ViewScene& scene)
{
    // Regions must be shown in any case. Beyond that a finished result is enough, or the live
    // source, for instance during an alarm.
    return showsRegions(scene) && (scene.state.cycle.display == DisplayState::Result || gSource == ImageSource::Live);
}

} // namespace

void ViewPainter::paint(QPainter& painter, const ViewScene& scene)
{
    if (gSource == ImageSource::OkRecord || gSource == ImageSource::NgRecord)
        return paintRecord(painter, scene);

    // Frame and key are dropped together; a key kept alone would make the next visit to the same
    // record take an empty frame for a converted one.
    m_record.release();
    m_recordKey = 0;
    if (gSource == ImageSource::RecentNg)
        paintRecentNg(painter, scene);
    else
        paintCamera(painter, scene);
}

void ViewPainter::paintRecord(QPainter& painter, const ViewScene& scene)
{
    const RecordReview& record = scene.state.editor.record;
    const QImage image = record.count > 0 ? record.image : QImage();
    // The frame is converted only when the key changes, which also lets ScaledPicture reuse its
    // image. A null QImage has the key 0, so an empty archive matches the released state.
    if (std::exchange(m_recordKey, image.cacheKey()) != image.cacheKey())
        m_record = frameFromImage(image, CV_8UC4);

    // The picture begins below the caption, which would otherwise cover the stamp that says how the alarm was released.
    const int strip = byScreen(50, 25);
    // This binding goes by the order of Viewport's members, so a member added or moved there has
    // to be followed here.
    const auto& [size, pan, zoom] = scene.viewport;
    // Strip and picture are zoomed as one sheet, although the strip itself stays put. With a strip
    // of 50, zoom 2 and no pan, the picture's top belongs at 100: 50 from the drawing offset and
    // 50 from this pan.
    const Viewport below{size - QSize(0, strip), pan + QPointF(0, (zoom - 1) * strip), zoom};
    painter.fillRect(0, 0, size.width(), strip, Qt::black);
    painter.drawImage(0, strip, m_picture.of(m_record, below));
    StatusLines(painter, scene).writeForRecord();
}

void ViewPainter::paintRecentNg(QPainter& painter, const ViewScene& scene)
{
    blit(painter, m_picture.of(scene.station.displayed(), scene.viewport), scene);
    StatusLines(painter, scene).writeForRecentNg();
}

void ViewPainter::paintCamera(QPainter& painter, const ViewScene& scene)
{
    blit(painter, withMarks(m_picture.of(scene.station.displayed(), scene.viewport), scene), scene);

    RegionPainter regions(painter, scene);
    if (showsRegions(scene))
        regions.drawRegions();

    if (scene.showsTemplate()) {
        regions.drawLegend();
        StatusLines(painter, scene).writeForTemplate(regions.selectionText());
        // Painted last, so that it lies over the legend and the captions.
        regions.drawPreview();
    } else if (scene.dirty.top() < statusLinesHeight) {
        // A repaint that starts at row 120 or lower can't touch these lines, so it skips them.
        StatusLines(painter, scene).writeForLive(showsVerdict(scene));
    }
}
