// The operator's finger: real mouse events on real widgets. Touching what is hidden, or lies behind a modal dialog,
// fails the test.
#pragma once

#include "core/texts.h"

#include <QPoint>
#include <QString>

class EditBox;
class QAbstractButton;
class QComboBox;
class QWidget;

namespace finger {

// Shows a window and makes it the active one, so that its edits can take the focus.
void showWindow(QWidget* window);

// In the middle; on a check box, on its indicator.
void tap(QWidget* widget);
void tap(QWidget* widget, QPoint position);

void press(QWidget* widget, QPoint position);
void moveTo(QWidget* widget, QPoint position);
void release(QWidget* widget, QPoint position);
void drag(QWidget* widget, QPoint from, QPoint to, int steps = 4);

// The visible button or check box with this caption in or below a widget; null if there is none.
QAbstractButton* findButton(const QWidget* within, const QString& caption);
void tapButton(const QWidget* within, const QString& caption);
void tapButton(const QWidget* within, Text caption);

// Opens the list and taps a row.
void choose(QComboBox* combo, int index);

// These work on whichever keypad is shown. The character pad's pages are turned as needed.
void tapKeys(const QString& characters);
void tapBackspace();
void tapConfirm();

// Taps an edit, types and confirms. The digit pad replaces the text; the character pad appends.
void type(QWidget* edit, const QString& characters);
void type(EditBox* box, const QString& digits);

} // namespace finger
