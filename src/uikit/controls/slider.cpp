/*
 * Turns drags, button steps and typed digits into changes of the QAbstractSlider value, which the
 * base class keeps in range and reports only when it differs. The geometry is not stored:
 * filledPart comes from the value and the track, and thumb from filledPart, so painting and hit
 * tests agree. A drag runs from press to release with m_dragAnchor as its state, which is empty
 * while there is no drag.
 */
#include "uikit/controls/slider.h"

#include "core/globals.h"
#include "uikit/controls/colorbutton.h"
#include "uikit/controls/edit.h"
#include "uikit/fittedtext.h"
#include "uikit/skin.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace {

constexpr int thumbWidth = 10;
constexpr int grabReach = 20; // To either side of the thumb.

bool spans(const QRect& area, int x)
{
    return x >= area.left() && x <= area.right();
}

} // namespace

Slider::Slider(int min, int max, int pageStep, int value, QWidget* parent, const QString& name)
    : QAbstractSlider(parent),
      m_addButton(createButton(QStringLiteral("+ 1"), &Slider::Add)),
      m_subButton(createButton(QStringLiteral("- 1"), &Slider::Sub)),
      m_hiddenField(new Edit(Edit::DigitPad | Edit::HostOneLevelUp, this))
{
    setOrientation(Qt::Horizontal);
    Reset(min, max, pageStep, value, name);
    // The field has no width and so takes no visible room. It only receives the digits of the pad
    // and passes them to SetText.
    m_hiddenField->setGeometry(0, 0, 0, byScreen(60, 40));
    m_hiddenField->setFocusPolicy(Qt::NoFocus);
    connect(m_hiddenField, &Edit::textChanged, this, &Slider::SetText);
}

ColorButton* Slider::createButton(const QString& caption, void (Slider::*slot)())
{
    auto* button = new ColorButton(caption, this);
    button->setFixedSize(byScreen(QSize(70, 41), QSize(40, 28)));
    button->SetRepeat();
    connect(button, &ColorButton::clicked, this, slot);
    return button;
}

void Slider::Reset(int min, int max, int pageStep, int value, const QString& name)
{
    setObjectName(name);
    // The minimum goes first, so a move to a higher range can emit twice: from 0..100 at 40 to
    // 200..300 with 250, valueChanged gives 200, then 250.
    setMinimum(min);
    setMaximum(max);
    setPageStep(pageStep);
    setValue(value);
    // A drag under way ends here, as its anchor belongs to the old range.
    m_dragAnchor.reset();
    update();
}

void Slider::Add()
{
    triggerAction(SliderSingleStepAdd);
}

void Slider::Sub()
{
    triggerAction(SliderSingleStepSub);
}

void Slider::SetText(const QString& text)
{
    // A double holds any number of digits without wrapping round.
    const bool isNumber = std::all_of(text.begin(), text.end(), [](QChar character) { return character.isDigit(); });
    // Empty text counts as 0, which setValue then raises to the minimum if need be. With a maximum
    // of 100, 250 becomes 100 before the cast to int.
    setValue(static_cast<int>(std::min<double>(isNumber ? text.toDouble() : 0, maximum())));
}

QRect Slider::valueBox() const
{
    return byScreen(QRect(135, 3, 80, height() - 6), QRect(69, 8, 40, height() - 16));
}

QRect Slider::track() const
{
    const QRect box = valueBox();
    // With the first values, the Sub button ends at 220 + 70 = 290 and the Add button takes the
    // last 70 pixels. The numbers here and in resizeEvent must therefore change together.
    return {byScreen(295, 157), box.y(), std::max(0, width() - byScreen(370, 202)), box.height()};
}

int Slider::usableWidth() const
{
    return static_cast<int>(track().width() * 0.95);
}

// A track 300 wide gives 285 usable pixels and an inset of 9, so half the range fills 142 and the
// thumb stands 151 from the track's left. Equal bounds give a share of 0 instead of a division by
// zero.
QRect Slider::filledPart() const
{
    const float range = static_cast<float>(maximum()) - static_cast<float>(minimum());
    const float share = range > 0 ? (static_cast<float>(value()) - static_cast<float>(minimum())) / range : 0;
    const QRect area = track();
    return {area.x() + static_cast<int>(0.03 * area.width()), area.y() + 8,
            static_cast<int>(share * static_cast<float>(usableWidth())), area.height() - 16};
}

QRect Slider::thumb() const
{
    const QRect filled = filledPart();
    return {filled.x() + filled.width(), 3, thumbWidth, height() - 6};
}

void Slider::resizeEvent(QResizeEvent*)
{
    const int y = (height() - 28) / 2 - byScreen(6, 0);
    m_subButton->move(byScreen(220, 114), y);
    m_addButton->move(width() - m_addButton->width(), y);
}

void Slider::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (gpPixmapEdit) {
        drawRoundedPicture(painter, valueBox(), *gpPixmapEdit);
        drawRoundedPicture(painter, track(), *gpPixmapSliderd);
        drawRoundedPicture(painter, filledPart(), *gpPixmapSlideru);
        drawRoundedPicture(painter, thumb(), *gpPixmapSlidert);
    }
    const int fontSize = byScreen(30, 14);
    painter.setPen(Qt::green);
    constexpr int smallestSize = 14;
    drawFittedText(painter, {0, 0, byScreen(120, 64), height()}, Qt::AlignLeft | Qt::AlignVCenter, objectName(),
                   fontSize, smallestSize);
    drawFittedText(painter, valueBox().adjusted(3, 0, -3, 0), Qt::AlignCenter, QString::number(value()), fontSize);
}

void Slider::mousePressEvent(QMouseEvent* event)
{
    m_dragAnchor.reset();
    // Only x counts. A press away from the thumb starts no drag and does not make the value jump.
    if (spans(thumb().adjusted(-grabReach, 0, grabReach, 0), event->x()))
        m_dragAnchor = event->x();
}

void Slider::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_dragAnchor || usableWidth() == 0)
        return;
    const float range = static_cast<float>(maximum()) - static_cast<float>(minimum());
    const float share = static_cast<float>(event->x() - *m_dragAnchor) / static_cast<float>(usableWidth());
    // The cast cuts towards zero: with 285 usable pixels and a range of 10, 28 pixels give 0 and
    // 29 give 1.
    const auto change = static_cast<qint64>(share * range);
    // The anchor stays until the movement is worth a step, so that a slow finger gets there too.
    if (change == 0)
        return;
    // The anchor follows the finger past the end of the range too, so on the way back the value
    // has nothing to catch up.
    m_dragAnchor = event->x();
    setValue(static_cast<int>(std::clamp<qint64>(value() + change, minimum(), maximum())));
}

void Slider::mouseReleaseEvent(QMouseEvent* event)
{
    m_dragAnchor.reset();
    // The place of the release alone decides, at any height.
    if (spans(valueBox(), event->x()))
        m_hiddenField->beginEditing();
}
