// Draws Qt's own widgets to match the skin: dark, flat, and large enough for a finger.
#pragma once

#include <QProxyStyle>

// Answers Qt's questions about colours, measures, behaviour and geometry, and paints the widgets;
// whatever is not overridden here falls through QProxyStyle to the base style. It declares no data
// members, so it holds no state of its own between calls.
class TouchStyle : public QProxyStyle {
public:
    TouchStyle();

    QPalette standardPalette() const override;
    // Qt may pass null for `option` and `widget`, so a metric needs an answer without them.
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override;
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override;
    // Mouse hits are tested against these rectangles too, so drawComplexControl has to paint each
    // part where this places it.
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                         const QWidget* widget) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override;
};
