// The round shape of a region: a disc, or a ring if it has an inner radius.
#pragma once

#include "inspection/shapes/shapebase.h"

class Circle : public ShapeBase {
public:
    Circle() = default;
    Circle(QPoint viewCentre, int viewRadius, int viewInnerRadius = 0);

    // After the centre or a radius changed: derives the view box and keeps the inner radius within the outer.
    void UpdateRect();
    // After the view box changed: derives the centre and the radius.
    void UpdateAll();

    void setImageRect();
    // 255 for the pixels of the shape, over its image box or over a part of that.
    cv::Mat UpdateMask() const { return maskOver(toCvRect(m_imageBox)); }
    cv::Mat maskOver(cv::Rect part) const;

    void Draw(QPainter& painter) const;
    bool PtInCtrl(QPoint point, int* handle) const;
    bool Contains(QPoint point) const;

    // Every handle makes the rim pass through `to`.
    void Resize(int handle, QPoint from, QPoint to);

    QPoint viewAnchor() const { return viewBox.topLeft(); }
    bool operator==(const Circle& other) const;

    QRect viewBox;
    QPoint centre;
    int radius = 0;
    int innerRadius = 0;

private:
    int handleAt(QPoint point) const;

    QPoint m_imageCentre;
    int m_imageRadius = 0;
    int m_imageInnerRadius = 0;
};
