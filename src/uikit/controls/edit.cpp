#include "uikit/controls/edit.h"

#include "core/texts.h"
#include "uikit/dialogs/c_type_com.h"
#include "uikit/pads/numberinput.h"
#include "uikit/pads/numcharinput.h"

#include <QApplication>
#include <QKeyEvent>

#include <algorithm>
#include <utility>

namespace {

constexpr int carriageReturn = 13;

Edit* currentEdit = nullptr;

void forgetCurrentEdit()
{
    currentEdit = nullptr;
    hideKeypads();
}

void createMissingPads()
{
    if (!gpNumPad)
        gpNumPad = new NumberInput;
    if (!gpNumCharPad)
        gpNumCharPad = new NumCharInput;
}

} // namespace

Edit::Edit(Flags flags, QWidget* parent, EditStyle style) : QLineEdit(parent), m_flags(flags)
{
    if (style == EditStyle::Bordered)
        C_Type_COM::setTxtQss(this, C_Type_COM::C_Color::Blue);
    connect(this, &QLineEdit::textChanged, this, &Edit::SlotRange);
}

Edit::~Edit()
{
    if (currentEdit == this)
        forgetCurrentEdit();
}

Edit* Edit::current()
{
    return currentEdit;
}

void Edit::releaseCurrent()
{
    if (!currentEdit)
        return;
    currentEdit->clearFocus();
    forgetCurrentEdit();
}

void Edit::setRange(int min, int max)
{
    m_min = std::min(min, max);
    m_max = std::max(min, max);
}

void Edit::setValue(int value)
{
    setText(QString::number(value));
}

void Edit::setValue(double value)
{
    setText(QString::number(value));
}

void Edit::SlotRange(const QString& text)
{
    if (m_min == noBound || m_max == noBound)
        return;
    bool isNumber = false;
    const qlonglong number = text.toLongLong(&isNumber);
    if (isNumber)
        setValue(static_cast<int>(std::clamp<qlonglong>(number, m_min, m_max)));
}

void Edit::typeCharacter(QChar character, bool replace)
{
    setText(replace ? QString(character) : text() + character);
}

bool Edit::eraseCharacter()
{
    setText(text().left(text().size() - 1));
    setCursorPosition(std::max(0, text().size() - 1));
    return text().isEmpty();
}

void Edit::beginEditing()
{
    // Without a window manager a window is activated only some time after the press, and a quick tap is over by then.
    if (!isActiveWindow())
        QApplication::setActiveWindow(window());
    setFocus(Qt::MouseFocusReason);
    showPad();
}

bool Edit::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::FocusIn:
        becomeCurrent();
        // A password field has given the focus away again, and must not start its cursor.
        if (echoMode() == Password)
            return true;
        break;
    case QEvent::FocusOut: forgetCurrentEdit(); break;
    case QEvent::MouseButtonRelease: isActiveWindow() ? showPad() : beginEditing(); break;
    default: break;
    }
    return QLineEdit::event(event);
}

void Edit::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Period || event->key() == carriageReturn)
        emit sig_Dot();
    if (event->key() == Qt::Key_Return) {
        if (gpNumCharPad && gpNumCharPad->isVisible())
            gpNumCharPad->HideUpdate();
        else if (gpNumPad && gpNumPad->isVisible())
            gpNumPad->HideUpdate();
        else
            showPad();
    }
    QLineEdit::keyPressEvent(event);
}

void Edit::becomeCurrent()
{
    if (echoMode() == Password) {
        clear();
        clearFocus();
        setPlaceholderText(::text(Text::PasswordPrompt));
    }
    // A pad that a password field has left open must not write into another field.
    if (std::exchange(currentEdit, this) != this)
        hideKeypads();
}

void Edit::showPad()
{
    if (!currentEdit)
        return;
    createMissingPads();
    hideKeypads();

    QWidget* host = this;
    const int levels = m_flags.testFlag(HostOneLevelUp) ? 2 : m_flags.testFlag(HostTwoLevelsUp) ? 3 : 1;
    for (int level = 0; level < levels && !host->isWindow(); ++level)
        host = host->parentWidget();

    if (m_flags.testFlag(CharacterPad)) {
        gpNumCharPad->showBelow(this, host);
    } else {
        gpNumPad->eraseAll();
        gpNumPad->showBelow(this, host);
    }
}
