/*
 * Acts on widgets the way a finger on the touch screen would, with mouse events sent straight to a
 * widget. Taps and drags go through press(), which refuses widgets that are missing, hidden or
 * behind a modal dialog and records a test failure. On top of this, buttons are found by caption,
 * and text is typed key by key on whichever pad is open.
 */
#include "support/finger.h"

#include "uikit/controls/editbox.h"
#include "uikit/controls/editparam.h"
#include "uikit/pads/numberinput.h"
#include "uikit/pads/numcharinput.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

namespace finger {
namespace {

// The windows of a modal dialog's own widgets, such as a combo's list, are not blocked by it.
bool isBlocked(const QWidget* widget)
{
    const QWidget* modal = QApplication::activeModalWidget();
    // Climbs until it meets the modal dialog or runs out of parents. With no modal dialog it ends
    // at null, and nothing is blocked.
    while (widget && widget != modal)
        widget = widget->parentWidget();
    return modal && !widget;
}

// Reports the obstacle as a failure and returns false, so the caller can leave before it touches a
// null pointer.
bool isWithinReach(const QWidget* widget)
{
    const char* obstacle = !widget                ? "missing"
                           : !widget->isVisible() ? "hidden"
                           : isBlocked(widget)    ? "blocked"
                                                  : nullptr;
    if (obstacle)
        ADD_FAILURE() << "Cannot touch a " << obstacle << ' '
                      << (widget ? widget->metaObject()->className() : "widget");
    return !obstacle;
}

void send(QWidget* widget, QEvent::Type type, QPoint position)
{
    // A move changes no button but has the left one held down; a release names the left button and
    // has none held any more.
    QMouseEvent event(type, position, widget->mapTo(widget->window(), position), widget->mapToGlobal(position),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    // Marks the event as coming from the window system, as real input is.
    QSpontaneKeyEvent::setSpontaneous(&event);
    qApp->notify(widget, &event);
}

// The character pad if it is visible, otherwise the number pad. A field must have been tapped
// first, so that one of them is open.
QWidget* shownPad()
{
    if (gpNumCharPad && gpNumCharPad->isVisible())
        return gpNumCharPad;
    return gpNumPad;
}

void turnToPageWith(QChar character)
{
    QWidget* pad = shownPad();
    if (pad != gpNumCharPad || findButton(pad, character))
        return;
    // The case key bears the name of the case now in view: for "A" the key reading LowerCase is
    // tapped, and for "a" the one reading UpperCase, or CharacterKeys if the symbols are shown.
    // Digits and signs are neither upper nor lower case and lead to the symbols.
    if (character.isUpper())
        tapButton(pad, Text::LowerCase);
    else if (!character.isLower())
        tapButton(pad, Text::SymbolKeys);
    else
        tapButton(pad, findButton(pad, text(Text::UpperCase)) ? Text::UpperCase : Text::CharacterKeys);
}

} // namespace

void showWindow(QWidget* window)
{
    window->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window, 20000));
    window->activateWindow();
    QCoreApplication::processEvents();
    // activateWindow() is just a request to the window system; this makes the window active for Qt
    // in any case.
    QApplication::setActiveWindow(window);
}

void tap(QWidget* widget)
{
    if (!isWithinReach(widget))
        return;
    const QPoint middle = widget->rect().center();
    // A check box reacts on its mark and its text only, and the middle of a wide one may lie
    // beyond both.
    tap(widget, qobject_cast<QCheckBox*>(widget) ? QPoint(8, middle.y()) : middle);
}

void tap(QWidget* widget, QPoint position)
{
    // The press may already delete the widget, and then there is nothing left to release.
    const QPointer<QWidget> target = widget;
    press(widget, position);
    if (target)
        release(widget, position);
}

void press(QWidget* widget, QPoint position)
{
    if (!isWithinReach(widget))
        return;
    // A touch activates the window it falls on. Popups, such as a combo's list, are left out.
    if (!widget->isActiveWindow() && widget->window()->windowType() != Qt::Popup)
        QApplication::setActiveWindow(widget->window());
    send(widget, QEvent::MouseButtonPress, position);
}

void moveTo(QWidget* widget, QPoint position)
{
    send(widget, QEvent::MouseMove, position);
}

void release(QWidget* widget, QPoint position)
{
    send(widget, QEvent::MouseButtonRelease, position);
}

void drag(QWidget* widget, QPoint from, QPoint to, int steps)
{
    press(widget, from);
    for (int step = 1; step <= steps; ++step)
        moveTo(widget, from + (to - from) * step / steps);
    release(widget, to);
}

QAbstractButton* findButton(const QWidget* within, const QString& caption)
{
    // A keypad that lies in the widget has a Confirm key of its own.
    QAbstractButton* key = nullptr;
    for (QAbstractButton* button : within->findChildren<QAbstractButton*>()) {
        if (!button->isVisible() || button->text() != caption)
            continue;
        // A match outside a keypad wins at once; a key of a pad is returned only if there is no
        // other.
        if (!qobject_cast<Keypad*>(button->parentWidget()))
            return button;
        key = button;
    }
    return key;
}

void tapButton(const QWidget* within, const QString& caption)
{
    if (QAbstractButton* button = findButton(within, caption))
        tap(button);
    else
        ADD_FAILURE() << "No visible button reads \"" << caption.toStdString() << '"';
}

void tapButton(const QWidget* within, Text caption)
{
    tapButton(within, text(caption));
}

void choose(QComboBox* combo, int index)
{
    tap(combo);
    QAbstractItemView* list = combo->view();
    const QModelIndex row = combo->model()->index(index, 0);
    // A row outside the visible part couldn't be hit, so the list scrolls to it first. The move
    // then puts the highlight on the row before it is tapped.
    list->scrollTo(row);
    const QPoint position = list->visualRect(row).center();
    moveTo(list->viewport(), position);
    tap(list->viewport(), position);
    EXPECT_FALSE(list->isVisible()) << "The list has no row " << index;
}

void tapKeys(const QString& characters)
{
    for (const QChar character : characters) {
        // Checked for each character, as "a1" needs two pages of the character pad.
        turnToPageWith(character);
        tapButton(shownPad(), character);
    }
}

void tapBackspace()
{
    tapButton(shownPad(), Text::Backspace);
}

void tapConfirm()
{
    tapButton(shownPad(), Text::Confirm);
}

// The tap opens the pad and Confirm ends the input. An empty text opens the pad and confirms it
// without a key in between.
void type(QWidget* edit, const QString& characters)
{
    tap(edit);
    tapKeys(characters);
    tapConfirm();
}

void type(EditBox* box, const QString& digits)
{
    // The box is a label with a field inside, and the field is the part that opens the pad.
    type(box->field(), digits);
}

} // namespace finger
