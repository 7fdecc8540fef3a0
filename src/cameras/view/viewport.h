// Where a picture lies on a widget: stretched over all of it, then zoomed and panned.
#pragma once

#include "core/globals.h"

#include <QTransform>
#include <opencv2/core/types.hpp>

struct Viewport {
    QSize size;
    QPointF pan;
    double zoom = 1;

    // Onto the widget, from image pixels and from view coordinates (those of a view that fills the screen).
    QTransform fromImage(cv::Size image) const
    {
        return {zoom * size.width() / image.width, 0, 0, zoom * size.height() / image.height, pan.x(), pan.y()};
    }
    QTransform fromView() const { return fromImage({gShowW, gShowH}); }

    // A grid cell squeezes the picture, but letters keep their proportions and stay large enough to be read.
    int letterSize(int fullScreenSize, int smallest) const
    {
        const double scale = std::min(1.0 * size.width() / gShowW, 1.0 * size.height() / gShowH);
        return std::max(qRound(fullScreenSize * scale), std::min(fullScreenSize, smallest));
    }

    bool operator==(const Viewport& other) const
    {
        return size == other.size && pan == other.pan && zoom == other.zoom;
    }
};
