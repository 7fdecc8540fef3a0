// The rectangular shape of a region.
#pragma once

#include "inspection/shapes/shapebase.h"

class ClustomRect : public ShapeBase {
public:
    ClustomRect() = default;
    explicit ClustomRect(const QRect& rect) : viewRect(rect) {}

    void setImageRect();
    // 255 for the pixels of the shape, over its image box or over a part of that.
    cv::Mat UpdateMask() const { return maskOver(toCvRect(m_imageBox)); }
    cv::Mat maskOver(cv::Rect part) const;

    void Draw(QPainter& painter) const;
    bool PtInCtrl(QPoint point, int* handle) const;
    bool Contains(QPoint point) const;

    // Moves the handle's edges. The caller then orders and clamps the rectangle with CheckInRange.
    void Resize(int handle, QPoint from, QPoint to);
    QPoint lastDrag() const { return m_lastDrag; }

    QPoint viewAnchor() const { return viewRect.topLeft(); }
    bool operator==(const ClustomRect& other) const { return viewRect == other.viewRect; }

    QRect viewRect;

private:
    int handleAt(QPoint point) const;

    QPoint m_lastDrag;
};
