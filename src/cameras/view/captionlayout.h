// Writes the lines of text of one paint. Each goes to its place unless another is already there or it would be cut
// off, as happens in a grid cell; then it moves along to the next free spot.
#pragma once

#include "cameras/station/caption.h"
#include "cameras/view/viewport.h"

#include <vector>

// Most captions come back at every paint, and in every view. GUI thread only.
Caption cachedCaption(const QString& text, const QColor& colour, int pixelSize);

class CaptionLayout {
public:
    CaptionLayout(QPainter& painter, const Viewport& viewport) : m_painter(painter), m_viewport(viewport) {}

    // The start of the baseline and the size are those on the whole screen.
    void write(QPoint baseline, const QString& text, const QColor& colour, int pixelSize);
    // The same place and size in a grid cell, too.
    void writeUnscaled(QPoint baseline, const QString& text, const QColor& colour, int pixelSize);

private:
    QRect freeSpotFor(QRect box) const;

    QPainter& m_painter;
    const Viewport& m_viewport;
    std::vector<QRect> m_taken;
};
