/*
 * Collects the texts of a widget tree by rendering it onto a paint device whose engine notes text
 * runs and drops shapes and pictures. paintEach() walks the visible widgets and, before rendering
 * one, tells the recorder which widget it is and where it lies in the top one. The engine can't
 * learn this from the painter, so both must be set first. drawTextItem() then combines them with
 * the painter's current transform into a PaintedText.
 */
#include "support/paintedtext.h"

#include <QFontInfo>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QWidget>

#include <cmath>

namespace {

// Draws nothing; it only writes down the texts.
class TextRecorder : public QPaintEngine {
public:
    std::vector<PaintedText> texts;
    const QWidget* widget = nullptr;
    QPoint origin;

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState& changed) override
    {
        // The transform comes only with a change, so it is kept for the texts that follow.
        if (changed.state() & DirtyTransform)
            m_transform = changed.transform();
    }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {}
    void drawTiledPixmap(const QRectF&, const QPixmap&, const QPointF&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawPolygon(const QPoint*, int, PolygonDrawMode) override {}
    void drawPath(const QPainterPath&) override {}
    void drawLines(const QLineF*, int) override {}
    void drawLines(const QLine*, int) override {}
    void drawRects(const QRectF*, int) override {}
    void drawRects(const QRect*, int) override {}
    void drawEllipse(const QRectF&) override {}
    void drawPoints(const QPointF*, int) override {}
    void drawTextItem(const QPointF& at, const QTextItem& item) override
    {
        const QString text = item.text().trimmed();
        if (text.isEmpty())
            return;
        const QFont font = item.font();
        // A font set in points reports a pixel size of -1. At the 96 dpi of Recording, 12 points
        // make 16 pixels.
        const double size = font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * 96 / 72;
        // Texts are placed by their baseline: at y 20 with an ascent of 15, the run's top is at 5.
        const QRectF run(at.x(), at.y() - item.ascent(), item.width(), item.ascent() + item.descent());
        texts.push_back(
            {widget, text, size * std::abs(m_transform.m22()), m_transform.mapRect(run).toRect().translated(origin)});
    }
    Type type() const override { return User; }

private:
    QTransform m_transform;
};

class Recording : public QPaintDevice {
public:
    explicit Recording(QSize size) : m_size(size) {}
    // Qt asks a const device for a non-const engine, which is why the recorder is mutable.
    QPaintEngine* paintEngine() const override { return &recorder; }
    mutable TextRecorder recorder;

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth: return m_size.width();
        case PdmHeight: return m_size.height();
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return 96;
        case PdmDepth: return 32;
        case PdmNumColors: return 1 << 24;
        case PdmDevicePixelRatio: return 1;
        // Qt expects the ratio multiplied by this factor, so the bare factor means 1.
        case PdmDevicePixelRatioScaled: return static_cast<int>(devicePixelRatioFScale());
        default: return 1000;
        }
    }

private:
    QSize m_size;
};

void paintEach(QWidget* widget, const QWidget* top, Recording& recording)
{
    // A hidden widget ends the walk for its whole branch; one with an empty area is merely not
    // rendered, and its children are still visited.
    if (!widget->isVisible())
        return;
    if (!widget->rect().isEmpty()) {
        recording.recorder.widget = widget;
        recording.recorder.origin = widget->mapTo(top, QPoint());
        // Without the DrawChildren flag a widget paints only itself. With it, the children's texts
        // would be recorded twice, and once under the wrong widget.
        widget->render(&recording, {}, widget->rect(), QWidget::RenderFlags());
    }
    for (QObject* child : widget->children())
        if (auto* inner = qobject_cast<QWidget*>(child); inner && !inner->isWindow())
            paintEach(inner, top, recording);
}

} // namespace

std::vector<PaintedText> paintedTexts(QWidget* top)
{
    Recording recording(top->size());
    paintEach(top, top, recording);
    return std::move(recording.recorder.texts);
}
