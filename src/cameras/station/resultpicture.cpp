/*
 * Keeps what one inspection found and later paints it onto a copy of the camera frame. The
 * constructor takes over the frame, regions, results and alarm area, so render() doesn't go back
 * to the station. Painting is in image pixels: first each region with its blobs, outline and
 * label, then the heading on top. The stamp has to be set before render() to appear.
 */
#include "cameras/station/resultpicture.h"

#include "cameras/station/caption.h"
#include "cameras/station/framefiles.h"
#include "cameras/station/regionlabel.h"
#include "core/globals.h"
#include "inspection/engine/regionrules.h"

#include <QPainter>

namespace {

constexpr int headingSize = 26;
constexpr int labelSize = 16;
constexpr int outlineWidth = 3; // A thinner line is lost when the archive is looked at on the screen.
constexpr int labelLift = 14;   // From the region's anchor up to the middle of its label.

void drawHeadingText(QPainter& painter, QPoint baseline, const QString& text, const QColor& colour)
{
    const Caption caption(text, colour, headingSize);
    caption.draw(painter, caption.boxAt(baseline));
}

QPoint imageAnchor(const Region& region)
{
    // An empty polygon yields (0, 0), because value(0) falls back to a default point.
    return region.polygon() ? region.polygon()->imageVertices().value(0) : region.imageBox().topLeft();
}

} // namespace

ResultPicture::ResultPicture(const StationData& station, int detection, PictureKind kind, QString caption)
    : m_frame(station.aligned),
      m_imageSize(station.imageSize),
      m_kind(kind),
      m_commonAlarmArea(commonAlarmArea()),
      m_caption(std::move(caption))
{
    // Regions and results are paired by index, so there must be a result for each region.
    const std::vector<Region>& regions = station.liveStore.regions[detection];
    m_regions.reserve(regions.size());
    for (std::size_t index = 0; index < regions.size(); ++index)
        m_regions.push_back({regions[index], station.results[detection][index]});
}

int ResultPicture::firstNgRegion() const
{
    const auto ng =
        std::find_if(m_regions.begin(), m_regions.end(), [](const JudgedRegion& judged) { return !judged.result.ok; });
    // Regions judged OK, NG, NG give 1 + 1 = 2.
    return ng == m_regions.end() ? 0 : static_cast<int>(ng - m_regions.begin()) + 1;
}

QImage ResultPicture::render() const
{
    if (isNull())
        return {};
    QImage image = imageFromFrame(AlignedFrame(m_frame).image());
    // Has to wait until imageFromFrame() has made its copy; the painting below works on that copy
    // alone.
    m_frame.finishReading();
    QPainter painter(&image);
    for (std::size_t index = 0; index < m_regions.size(); ++index)
        drawRegion(painter, static_cast<int>(index));
    drawHeading(painter);
    return image;
}

void ResultPicture::drawHeading(QPainter& painter) const
{
    const bool ok = m_kind == PictureKind::Ok;
    const QColor colour = ok ? Qt::green : Qt::red;
    const int baseline = byScreen(80, 70);
    drawHeadingText(painter, {5, baseline}, ok ? "OK" : "NG", colour);
    drawHeadingText(painter, {5, baseline + 30}, m_caption, colour);
    drawHeadingText(painter, {55, baseline}, m_stamp, Qt::red);
}

void ResultPicture::drawRegion(QPainter& painter, int index) const
{
    const auto& [region, result] = m_regions[index];
    const QColor colour = result.ok ? Qt::green : Qt::red;
    // A plain colour makes a pen one pixel wide, so the blobs get a finer frame than the outline.
    painter.setPen(colour);
    if (!result.ok) {
        for (const cv::Rect& blob : result.blobs)
            painter.drawRect(blob.x, blob.y, blob.width, blob.height);
    }
    painter.setPen(QPen(colour, outlineWidth));
    drawOutline(painter, region);

    const RegionLabels labels(RegionLabels::Medium::Archive, m_regions.size(), m_commonAlarmArea);
    const Caption label(labels.label(region, index, result.value), colour, labelSize);
    label.draw(painter, label.boxBeside(imageAnchor(region) - QPoint(0, labelLift)));
}

void ResultPicture::drawOutline(QPainter& painter, const Region& region) const
{
    if (const RePolygon* polygon = region.polygon()) {
        painter.drawPolygon(polygon->imageVertices(), Qt::OddEvenFill);
    } else if (region.circle()) {
        // The circle is drawn in view coordinates, so the painter is scaled back to image pixels:
        // at a scale of 0.5, position 100 lands on 200. save() and restore() keep this from the
        // label and the regions that follow.
        const ViewScale scale = viewScaleFor(m_imageSize);
        painter.save();
        painter.scale(1 / scale.x, 1 / scale.y);
        region.Draw(painter);
        painter.restore();
    } else if (region.rectangle()) {
        painter.drawRect(region.imageBox());
    }
}
