// What the tests of the records share: the clock, a look into a database file, and taps on lists.
#pragma once

#include <QDateTime>
#include <QStringList>

class QListWidget;
class QWidget;

// "yyyy-MM-dd hh:mm:ss", local time.
QDateTime localTime(const QString& text);
void setClockTo(const QString& time);

// Runs a statement through a connection of its own. A row is its columns joined by '|'.
QStringList sql(const QString& file, const QString& statement);

// Puts a plain file where the folder was, which stops even root from moving anything in.
void blockFolder(const QString& folder);

QStringList rowsOf(const QListWidget& list);
void tapRow(QListWidget& list, int row);

// Every button, list and tab bar that the window shows lies wholly on the screen.
void expectControlsOnScreen(const QWidget& window);
