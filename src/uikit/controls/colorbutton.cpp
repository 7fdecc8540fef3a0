#include "uikit/controls/colorbutton.h"

#include "core/fonts.h"
#include "core/globals.h"
#include "core/texts.h"
#include "uikit/fittedtext.h"
#include "uikit/screenfit.h"
#include "uikit/skin.h"

#include <QFontMetrics>
#include <QPainter>

namespace {

int smallCaptionSize()
{
    return gLan == Language::SimplifiedChinese ? 16 : 13;
}

int captionSize(ButtonStyle style)
{
    const bool simplified = gLan == Language::SimplifiedChinese;
    if (isSmallScreen())
        return smallCaptionSize();
    if (style == ButtonStyle::Large)
        return fitted(simplified ? 33 : 30);
    return fitted(simplified ? 27 : 22);
}

int insetFor(int width)
{
    return width < 100 ? 3 : 8;
}

} // namespace

ColorButton::ColorButton(const QString& text, QWidget* parent, ButtonStyle style)
    : QPushButton(text, parent), m_captionSize(captionSize(style))
{
}

ColorButton::ColorButton(const QPixmap& picture, QWidget* parent) : QPushButton(parent), m_picture(picture) {}

void ColorButton::SetRepeat()
{
    setAutoRepeat(true);
    setAutoRepeatDelay(300);
    setAutoRepeatInterval(50);
}

int ColorButton::widthForOneLine() const
{
    return QFontMetrics(screenFont(m_captionSize)).horizontalAdvance(text()) + 2 * insetFor(width()) + 2;
}

void ColorButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setOpacity(isEnabled() ? 1 : 0.4);
    if (m_picture) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawPixmap(rect(), *m_picture);
        return;
    }
    if (const QPixmap* face = gpPixmapButton[isDown()])
        drawRoundedPicture(painter, rect(), *face);

    const int inset = insetFor(width());
    painter.setPen(Qt::white);
    drawFittedText(painter, rect().adjusted(inset, 1, -inset, -1), Qt::AlignCenter, text(), m_captionSize,
                   smallCaptionSize());
}
