#include "uikit/controls/checkbox.h"

#include "core/fonts.h"
#include "uikit/fittedtext.h"
#include "uikit/screenfit.h"
#include "uikit/skin.h"

#include <QStyleOptionButton>
#include <QStylePainter>

namespace {

constexpr int smallFontSize = 14;

} // namespace

CheckBox::CheckBox(QWidget* parent, const QString& text) : QCheckBox(text, parent)
{
    setTextColour(this, Qt::yellow);
    setFont(screenFont(fitted(28, smallFontSize)));
    setStyleSheet(QStringLiteral("QCheckBox::indicator {width: %1px; height: %1px;} "
                                 "QCheckBox::indicator:checked {border-image: url(./images/check.png);}")
                      .arg(fitted(32, 16)));
}

int CheckBox::captionSizeFor(const QSize& box) const
{
    const int indicator = fitted(32, 16) + fitted(12, 6);
    return largestFittingSize(text(), box - QSize(indicator, 0), fitted(28, smallFontSize), smallFontSize);
}

int CheckBox::value() const
{
    return checkState() == Qt::Checked ? 1 : 0;
}

void CheckBox::setValue(int value)
{
    setChecked(value != 0);
}

void CheckBox::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const QRect captionArea = style()->subElementRect(QStyle::SE_CheckBoxContents, &option, this);
    option.text.clear();
    painter.drawControl(QStyle::CE_CheckBox, option);

    painter.setPen(palette().color(QPalette::WindowText));
    painter.setOpacity(isEnabled() ? 1 : 0.5);
    drawFittedText(painter, captionArea, Qt::AlignLeft | Qt::AlignVCenter, text(), fontInfo().pixelSize(),
                   smallFontSize);
}
