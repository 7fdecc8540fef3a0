/*
 * Lays ten digit keys and two command keys on a grid of four columns, and sends what they type to
 * Edit::current(). m_firstKey carries state from key to key: it is handed to the edit with a digit
 * and cleared, and is set again by eraseAll() or when eraseCharacter() returns true.
 */
#include "uikit/pads/numberinput.h"

#include "core/globals.h"
#include "uikit/boxes/passwordbox.h"
#include "uikit/controls/edit.h"

#include <utility>

NumberInput* gpNumPad = nullptr;

namespace {

QRect keyGeometry(int index)
{
    constexpr int columns = 4;
    constexpr int margin = 5;
    const QSize key = byScreen(QSize(100, 70), QSize(80, 45));
    const int gap = byScreen(5, 6);
    // With keys of 100 x 70 and a gap of 5, index 5 is column 1 of row 1 and starts at 110, 80.
    return {{margin + index % columns * (key.width() + gap), margin + index / columns * (key.height() + gap)}, key};
}

} // namespace

NumberInput::NumberInput(QWidget* parent) : Keypad(byScreen(QSize(427, 230), QSize(345, 155)), parent)
{
    int index = 0;
    for (const QChar digit : QStringLiteral("1234567890"))
        addCharacterKey(digit, keyGeometry(index++));
    addCommandKeys(keyGeometry(index), keyGeometry(index + 1));
}

NumberInput::~NumberInput()
{
    if (gpNumPad == this)
        gpNumPad = nullptr;
}

void NumberInput::setContent(int id)
{
    if (Edit* edit = Edit::current())
        edit->typeCharacter(character(id), std::exchange(m_firstKey, false));
}

void NumberInput::eraseContent()
{
    if (Edit* edit = Edit::current(); edit && edit->eraseCharacter())
        m_firstKey = true;
}

void NumberInput::eraseAll()
{
    if (Edit* edit = Edit::current())
        edit->setText({});
    m_firstKey = true;
}

void NumberInput::HideUpdate()
{
    hide();
    if (gpPasswordBox && gpPasswordBox->isVisible())
        emit chkpassword();
    else if (Edit* edit = Edit::current())
        edit->clearFocus();
}
