/*
 * Holds an integer between two bounds and keeps the stored number, the field that shows it and the
 * listeners of valueChanged in step. The step buttons and the typing in the field both end in
 * setValue(int), which stores the number and lets CheckRange clamp it, show it and emit.
 * CheckRange also runs when the field loses the focus. The constructor starts at the minimum
 * without showing or emitting it.
 */
#include "uikit/controls/editbox.h"

#include "core/fonts.h"
#include "uikit/controls/colorbutton.h"
#include "uikit/controls/editparam.h"
#include "uikit/controls/fittedlabel.h"
#include "uikit/screenfit.h"

#include <QHBoxLayout>

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace {

constexpr int smallFontSize = 12;

int fontSize()
{
    return fitted(27, smallFontSize);
}

} // namespace

EditBox::EditBox(int min, int max, QWidget* parent, const QString& label, const QString& unit, ValueDisplay type,
                 int scale)
    : QWidget(parent),
      m_min(min),
      m_max(max),
      m_value(min),
      m_type(type),
      m_scale(scale),
      m_label(new FittedLabel(label, this, fontSize())),
      m_field(new EditParam(Edit::DigitPad | Edit::HostOneLevelUp, unit, this))
{
    m_label->setFixedSize(fitted(QSize(135, 50), QSize(65, 28)));
    m_builtLabelWidth = m_label->width();
    m_label->setSmallestSize(smallFontSize);
    m_field->setFixedSize(fitted(QSize(150, 50), QSize(60, 28)));
    m_field->setFont(screenFont(fontSize()));
    connect(m_field, &EditParam::focusOut, this, &EditBox::CheckRange);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins({});
    row->setSpacing(fitted(10, 5));
    row->addWidget(m_label);
    row->addWidget(createStepButton(-5, &EditBox::SubFive));
    row->addWidget(createStepButton(-1, &EditBox::SubOne));
    row->addWidget(m_field);
    row->addWidget(createStepButton(1, &EditBox::AddOne));
    row->addWidget(createStepButton(5, &EditBox::AddFive));
    setFixedSize(row->sizeHint());
}

// The step only makes the caption and the slot does the work, so the two must be passed as a
// matching pair. With a scale of 10, a step of -5 reads "- 0.5".
ColorButton* EditBox::createStepButton(int step, void (EditBox::*slot)())
{
    const QString caption = QString(step < 0 ? "- %1" : "+ %1").arg(std::abs(step) / static_cast<double>(m_scale));
    auto* button = new ColorButton(caption, this);
    const QSize built = fitted(QSize(130, 50), QSize(40, 28));
    button->setFixedSize(std::max(built.width(), button->widthForOneLine()), built.height());
    m_builtStepWidth = std::max(m_builtStepWidth, button->width());
    m_stepButtons.push_back(button);
    button->SetRepeat();
    connect(button, &ColorButton::clicked, this, slot);
    return button;
}

int EditBox::labelWidthForOneLine() const
{
    // Line breaks count as spaces here, so that a label of several lines is measured as one.
    return m_label->fontMetrics().horizontalAdvance(m_label->text().simplified()) + 4;
}

// Example with a field of 150, a spacing of 10 and buttons built at 130: in a width of 1000 the
// fixed parts take 200, so the label gets 280 and the buttons keep 130. With a label of 400 asked
// for, the buttons drop to 100 each. If their captions need more than that, the box becomes wider
// than asked.
void EditBox::stretchTo(int width, int labelWidth)
{
    const int stepCount = static_cast<int>(m_stepButtons.size());
    const int fixedParts = m_field->width() + (stepCount + 1) * layout()->spacing();
    const int label = std::max({m_builtLabelWidth, labelWidth, width - fixedParts - stepCount * m_builtStepWidth});
    // A long label takes its room from the step buttons, as far as their captions let it.
    const int stepRoom = (width - label - fixedParts) / stepCount;
    for (ColorButton* button : m_stepButtons)
        button->setFixedWidth(std::max(button->widthForOneLine(), std::min(m_builtStepWidth, stepRoom)));
    m_label->setFixedWidth(label);
    setFixedSize(layout()->sizeHint());
}

void EditBox::setUse0(bool allowed)
{
    m_zeroAllowed = allowed;
}

QString EditBox::text() const
{
    return m_label->text();
}

void EditBox::setText(const QString& label)
{
    m_label->setText(label);
}

void EditBox::setValue(int value)
{
    m_value = value;
    CheckRange();
}

void EditBox::setValue()
{
    if (m_type == ValueDisplay::Decimal)
        m_field->setValue(m_value / static_cast<double>(m_scale));
    else
        m_field->setValue(m_value);
}

// With a range of 5 to 100, 3 becomes 5 and 120 becomes 100, while 0 stays only if setUse0 allowed
// it. So from 5, SubFive reaches 0 but SubOne stays at 5.
void EditBox::CheckRange()
{
    if (m_value < m_min)
        m_value = m_value == 0 && m_zeroAllowed ? 0 : m_min;
    else if (m_value > m_max)
        m_value = m_max;
    setValue();
    emit valueChanged(m_value);
}

void EditBox::stepBy(int step)
{
    using Limits = std::numeric_limits<int>;
    // The sum is made in 64 bits, since near the int limits it would overflow before CheckRange
    // could clamp it.
    setValue(static_cast<int>(std::clamp<qint64>(qint64{m_value} + step, Limits::min(), Limits::max())));
}

void EditBox::AddOne()
{
    stepBy(1);
}

void EditBox::SubOne()
{
    stepBy(-1);
}

void EditBox::AddFive()
{
    stepBy(5);
}

void EditBox::SubFive()
{
    stepBy(-5);
}
