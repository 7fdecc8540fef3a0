// What the three shapes have in common. A shape is drawn, edited and stored in view coordinates (the pixels of a view
// that fills the screen), and is inspected in image coordinates, which setImageRect() derives from them.
#pragma once

#include <QPoint>
#include <QRect>
#include <opencv2/core/mat.hpp>

class QPainter;
class QPen;

// The handles of a rectangle or circle, as PtInCtrl gives them. Those of a polygon are its vertex indices.
namespace handle {
enum : int { None = -1, TopLeft, Top, TopRight, Left, Right, BottomLeft, Bottom, BottomRight };
}

// View pixels per image pixel.
struct ViewScale {
    float x = 1;
    float y = 1;
};

ViewScale viewScaleFor(cv::Size imageSize);

// Empty if the box has no width or no height.
cv::Rect toCvRect(const QRect& box);

class ShapeBase {
public:
    bool IsSelected() const { return m_selected; }
    void SetSelected(bool selected) { m_selected = selected; }
    void setShowA(float scaleX, float scaleY) { m_scale = {scaleX, scaleY}; }

    // The bounding box in image coordinates. It may reach outside the image.
    const QRect& imageBox() const { return m_imageBox; }

protected:
    // How far from a shape or handle a finger may land, in view pixels.
    static constexpr int touchReach = 20;

    static QRect grownByReach(const QRect& box);
    static bool offerHandle(int found, int* handle);
    QPoint toImage(QPoint viewPoint) const;
    // The painter's pen, made thick, and magenta while the shape is selected.
    QPen outlinePen(const QPainter& painter) const;

    ViewScale m_scale;
    QRect m_imageBox;

private:
    bool m_selected = false;
};
