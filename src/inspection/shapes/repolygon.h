// The polygonal shape of a region, tapped vertex by vertex or drawn free-hand.
#pragma once

#include "inspection/shapes/shapebase.h"

#include <QPolygon>

class RePolygon : public ShapeBase {
public:
    static constexpr int maxVertices = 8096;

    RePolygon() = default;
    // Points beyond maxVertices are left out.
    RePolygon(int count, const QPoint* points);
    explicit RePolygon(const QPolygon& points) : RePolygon(points.size(), points.constData()) {}

    void setImageRect();
    // Derives the view box and the image box from the vertices.
    void BoundingRect();
    const QPolygon& imageVertices() const { return m_imageVertices; }
    // The extent of the vertices, with a finger's reach around it.
    const QRect& viewBox() const { return m_viewBox; }
    // 255 for the pixels strictly inside, over the image box or over a part of that.
    cv::Mat UpdateMask() const { return maskOver(toCvRect(m_imageBox)); }
    cv::Mat maskOver(cv::Rect part) const;

    void Draw(QPainter& painter) const;
    bool PtInCtrl(QPoint point, int* handle) const;
    bool Contains(QPoint point) const;

    // Drags one vertex, unless that would take it off the screen. The boxes stay as they are.
    void Resize(int vertex, QPoint from, QPoint to, float scaleX, float scaleY);
    QPoint lastDrag() const { return m_lastDrag; }

    QPoint viewAnchor() const { return vertices.value(0); }
    bool operator==(const RePolygon& other) const { return vertices == other.vertices; }

    QPolygon vertices; // In view coordinates.

private:
    QPolygon m_imageVertices;
    QRect m_viewBox;
    QPoint m_lastDrag;
};
