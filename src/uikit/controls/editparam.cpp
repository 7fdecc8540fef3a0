#include "uikit/controls/editparam.h"

#include "core/fonts.h"
#include "uikit/controls/editbox.h"
#include "uikit/screenfit.h"

#include <QLabel>

#include <algorithm>
#include <limits>

EditParam::EditParam(Flags flags, const QString& unit, EditBox* owner) : Edit(flags, owner), m_owner(owner)
{
    if (!unit.isEmpty())
        addUnitLabel(unit);
    setFocusPolicy(Qt::StrongFocus);
    setAlignment(Qt::AlignCenter);
}

void EditParam::addUnitLabel(const QString& unit)
{
    const int characterWidth = fitted(27, 10);
    m_unitLabel = new QLabel(unit, this);
    m_unitLabel->setFixedSize(unit.size() * characterWidth + 10, fitted(50, 30));
    m_unitLabel->setFont(screenFont(characterWidth));
    m_unitLabel->setAlignment(Qt::AlignCenter);
    m_unitLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    setTextMargins(0, 0, m_unitLabel->width(), 0);
    connect(this, &QLineEdit::textChanged, this, &EditParam::ChangeLabelP);
}

void EditParam::typeCharacter(QChar character, bool replace)
{
    if (replace)
        m_valueBeforeTyping = m_owner->value();
    const qint64 typed = (replace ? 0 : m_typed * qint64{10}) + character.digitValue();
    enter(static_cast<int>(std::min<qint64>(typed, std::numeric_limits<int>::max())));
}

// Taking away the last digit takes the typing back, rather than typing a 0, which some fields read as "off".
bool EditParam::eraseCharacter()
{
    if (text().isEmpty())
        return true;
    if (m_typed >= 10) {
        enter(m_typed / 10);
        return false;
    }
    m_typed = 0;
    m_owner->setValue(m_valueBeforeTyping);
    setText({});
    return true;
}

// A number below the range may yet grow into it, so it is kept as typed. One above it is cut to what is shown.
void EditParam::enter(int typed)
{
    m_owner->setValue(typed);
    m_typed = std::min(typed, m_owner->value());
}

// The unit follows the end of the centred number.
void EditParam::ChangeLabelP(const QString& text)
{
    if (!m_unitLabel)
        return;
    const int room = width() - m_unitLabel->width();
    const int textEnd = (room + fontMetrics().horizontalAdvance(text)) / 2;
    m_unitLabel->move(std::min(textEnd, room), (height() - m_unitLabel->height()) / 2);
}

void EditParam::focusOutEvent(QFocusEvent* event)
{
    emit focusOut();
    Edit::focusOutEvent(event);
}

void EditParam::resizeEvent(QResizeEvent* event)
{
    Edit::resizeEvent(event);
    ChangeLabelP(text());
}
