/*
 * Draws Qt's widgets over the Fusion style as flat plates and simple line glyphs in the skin's
 * colours, with some sizes chosen by screen. The overrides for metrics, geometry and drawing
 * handle the elements they know and hand the rest to QProxyStyle. subControlRect() and
 * sizeFromContents() share the combo box measures, and drawComplexControl() asks subControlRect()
 * where the parts lie, so that what is painted matches where Qt looks for a press.
 */
#include "uikit/touchstyle.h"

#include "core/globals.h"
#include "uikit/skin.h"

#include <QPainter>
#include <QStyleOption>

#include <algorithm>
#include <utility>

namespace {

constexpr std::pair<QPalette::ColorRole, QRgb> roleColours[] = {
    {QPalette::Window, skin::window},    {QPalette::WindowText, skin::ink},
    {QPalette::Base, skin::field},       {QPalette::AlternateBase, skin::alternateRow},
    {QPalette::Text, skin::ink},         {QPalette::PlaceholderText, skin::faintInk},
    {QPalette::Button, skin::control},   {QPalette::ButtonText, skin::ink},
    {QPalette::Highlight, skin::accent}, {QPalette::HighlightedText, skin::ink},
    {QPalette::Light, skin::outline},    {QPalette::Midlight, skin::outline},
    {QPalette::Mid, skin::control},      {QPalette::Dark, skin::control},
};

constexpr int comboTextInset = 8;

void drawPlate(QPainter* painter, const QRect& area, const QColor& fill, const QColor& border, double radius)
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(border);
    painter->setBrush(fill);
    // The half pixels put the one-pixel border on pixel centres: an area 100 wide is outlined from
    // 0.5 to 99.5, which keeps straight edges sharp and inside the area.
    painter->drawRoundedRect(QRectF(area).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    painter->restore();
}

// The points are in a unit square, which is laid over the middle of the area.
void drawGlyph(QPainter* painter, const QRect& area, const QPolygonF& points, QRgb colour)
{
    const int side = std::min(area.width(), area.height());
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // Centres the largest square that fits: in an area of 30 x 20 the side is 20, and the square
    // starts 5 from the left.
    painter->translate(QRectF(area).center() - QPointF(side, side) / 2);
    painter->scale(side, side);
    // The pen is scaled with the points, so 0.1 is a tenth of the side: 2 pixels for a side of 20.
    painter->setPen(QPen(QColor(colour), 0.1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter->drawPolyline(points);
    painter->restore();
}

void drawCheckIndicator(const QStyleOption* option, QPainter* painter)
{
    const bool checked = option->state & QStyle::State_On;
    drawPlate(painter, option->rect, checked ? skin::accent : skin::field, checked ? skin::accent : skin::faintInk,
              option->rect.width() / 6.0);
    if (checked)
        drawGlyph(painter, option->rect, QPolygonF({{0.25, 0.53}, {0.43, 0.7}, {0.75, 0.33}}), skin::ink);
}

void drawHeaderSection(const QStyleOption* option, QPainter* painter)
{
    const QRect area = option->rect;
    painter->fillRect(area, skin::outline);
    // Leaves one pixel of the outline colour at the right and at the bottom, which separates the
    // sections.
    painter->fillRect(area.adjusted(0, 0, -1, -1), skin::control);
}

int comboArrowWidth(int height)
{
    // Two thirds of the height, within limits: 36 gives 24, 18 is raised to 14, and 60 is cut to
    // 32.
    return std::clamp(height * 2 / 3, 14, 32);
}

} // namespace

TouchStyle::TouchStyle() : QProxyStyle(QStringLiteral("Fusion")) {}

QPalette TouchStyle::standardPalette() const
{
    QPalette palette{QColor(skin::control), QColor(skin::window)};
    // This sets the role for every colour group, so the disabled colours must come after it.
    for (const auto& [role, colour] : roleColours)
        palette.setColor(role, colour);
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, skin::faintInk);
    return palette;
}

int TouchStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
    switch (metric) {
    case PM_ScrollBarExtent: return byScreen(28, 20);
    case PM_ScrollBarSliderMin: return byScreen(60, 40);
    case PM_CheckBoxLabelSpacing: return byScreen(12, 6);
    default: return QProxyStyle::pixelMetric(metric, option, widget);
    }
}

int TouchStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                          QStyleHintReturn* returnData) const
{
    switch (hint) {
    case SH_ComboBox_Popup: // The list drops down, and does not open under the finger.
    case SH_ScrollBar_ContextMenu:
    case SH_EtchDisabledText: return false;
    // A style hint is an int, so the colour travels as its bits, and Qt reads them back as a QRgb.
    case SH_Table_GridLineColor: return static_cast<int>(skin::control);
    default: return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
}

QRect TouchStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                                 const QWidget* widget) const
{
    if (control == CC_ComboBox) {
        const QRect area = option->rect;
        const int arrow = comboArrowWidth(area.height());
        // In a box of 200 x 36 the arrow is 24 wide and starts at x = 174, which leaves 2 pixels
        // free at the right.
        if (part == SC_ComboBoxArrow)
            return area.adjusted(area.width() - arrow - 2, 0, -2, 0);
        if (part == SC_ComboBoxEditField)
            return area.adjusted(comboTextInset, 1, -arrow, -1);
    }
    return QProxyStyle::subControlRect(control, option, part, widget);
}

QSize TouchStyle::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                                   const QWidget* widget) const
{
    const QSize usual = QProxyStyle::sizeFromContents(type, option, size, widget);
    // Only Fusion's height is kept. The width is built from the contents and this style's own
    // arrow: contents 100 wide in a box 36 high need 100 + 16 + 24 = 140.
    if (type == CT_ComboBox)
        return {size.width() + 2 * comboTextInset + comboArrowWidth(usual.height()), usual.height()};
    return usual;
}

void TouchStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                               const QWidget* widget) const
{
    switch (element) {
    case PE_FrameFocusRect: return;
    case PE_IndicatorCheckBox:
    case PE_IndicatorItemViewItemCheck: return drawCheckIndicator(option, painter);
    case PE_Frame: return drawPlate(painter, option->rect, Qt::transparent, skin::outline, 0);
    case PE_PanelButtonCommand:
        return drawPlate(painter, option->rect,
                         option->state & (State_Sunken | State_On) ? skin::accent : skin::control, skin::outline, 6);
    default: return QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
}

void TouchStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                             const QWidget* widget) const
{
    if (element == CE_HeaderSection)
        return drawHeaderSection(option, painter);
    QProxyStyle::drawControl(element, option, painter, widget);
}

void TouchStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                                    const QWidget* widget) const
{
    // The call is virtual, so the combo box arrow comes from the override above, and the parts of
    // scroll bars and spin boxes from the base style.
    const auto area = [&](SubControl part) { return subControlRect(control, option, part, widget); };
    const QPolygonF down({{0.28, 0.4}, {0.5, 0.62}, {0.72, 0.4}});

    if (control == CC_ComboBox) {
        drawPlate(painter, option->rect, skin::control, option->state & State_On ? skin::accent : skin::outline, 6);
        drawGlyph(painter, area(SC_ComboBoxArrow), down, option->state & State_Enabled ? skin::ink : skin::faintInk);
    } else if (control == CC_ScrollBar) {
        const bool horizontal = option->state & State_Horizontal;
        // Swaps x and y: the tip of the chevron goes from (0.5, 0.62) to (0.62, 0.5), and it
        // points right instead of down.
        const QTransform turn = horizontal ? QTransform(0, 1, 1, 0, 0, 0) : QTransform();
        const QRgb handle = option->state & State_Sunken ? skin::accent : skin::outline;
        painter->fillRect(option->rect, skin::alternateRow);
        // The handle is painted 4 pixels smaller on each side than the slider that can be dragged.
        drawPlate(painter, area(SC_ScrollBarSlider) - (QMargins() + 4), handle, handle, 6);
        drawGlyph(painter, area(SC_ScrollBarAddLine), turn.map(down), skin::faintInk);
        // The left matrix applies first: it mirrors y to 1 - y, so the tip moves from 0.62 to 0.38
        // and points up, and the turn then makes that left. In the other order the chevron of a
        // horizontal bar would still point right.
        drawGlyph(painter, area(SC_ScrollBarSubLine), (QTransform(1, 0, 0, -1, 0, 1) * turn).map(down), skin::faintInk);
    } else if (control == CC_SpinBox) {
        drawPlate(painter, option->rect, skin::field, skin::outline, 6);
        drawGlyph(painter, area(SC_SpinBoxDown), down, skin::ink);
        drawGlyph(painter, area(SC_SpinBoxUp), QTransform(1, 0, 0, -1, 0, 1).map(down), skin::ink);
    } else {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
    }
}
