// Draws what lies on the picture and zooms with it: the regions with their labels, and the shape being drawn.
#pragma once

#include "cameras/station/regionlabel.h"
#include "cameras/view/viewscene.h"

class RegionPainter {
public:
    RegionPainter(QPainter& painter, const ViewScene& scene);

    void drawRegions();
    void drawPreview();
    // What the colours of the size hints mean.
    void drawLegend();

    // While a region is selected, the labels give way to this one in the status line.
    QString selectionText() const;

private:
    int count() const { return static_cast<int>(m_scene.regions().size()); }
    bool isShown(int index) const;
    bool needsPainting(const Region& region) const;
    QColor colourOf(int index) const;
    QString labelOf(int index) const;

    void drawOutline(int index);
    void drawSizeHints(const Region& region);
    void drawBlobs(const RegionResult& result);
    void drawLabel(int index);
    // The widget's areas that the shown regions take.
    std::vector<QRect> regionAreas() const;
    void ringAround(QPoint vertex);
    void usePen(const QColor& colour, int width);

    QPainter& m_painter;
    const ViewScene& m_scene;
    const QTransform m_fromView;
    const QTransform m_fromImage;
    const RegionLabels m_labels;
};
