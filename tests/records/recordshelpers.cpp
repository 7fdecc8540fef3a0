/*
 * Shared helpers for the record tests: they set the clock, query a database file directly, block a
 * folder, and read, tap or measure widgets.
 */
#include "recordshelpers.h"

#include "core/database.h"
#include "core/globals.h"
#include "rig/standintools.h"
#include "support/finger.h"
#include "support/sandbox.h"

#include <QDir>
#include <QListWidget>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTabBar>
#include <gtest/gtest.h>

// Text in another format gives an invalid time.
QDateTime localTime(const QString& text)
{
    return QDateTime::fromString(text, "yyyy-MM-dd hh:mm:ss");
}

void setClockTo(const QString& time)
{
    rig::setClock(localTime(time));
}

// Returns one string per row with its columns joined by '|', so a NULL looks like an empty text. A
// statement without a result gives an empty list. The checks are EXPECT because ASSERT cannot be
// used in a function that returns a value.
QStringList sql(const QString& file, const QString& statement)
{
    Database database("test");
    EXPECT_TRUE(database.open(file, "sqlite_master")) << qPrintable(file);
    QSqlQuery query(database.handle());
    EXPECT_TRUE(query.exec(statement)) << qPrintable(query.lastError().text());

    QStringList rows;
    while (query.next()) {
        QStringList columns;
        for (int column = 0; column < query.record().count(); ++column)
            columns << query.value(column).toString();
        rows << columns.join('|');
    }
    return rows;
}

// A plain file with the folder's name makes creating the folder or writing into it fail. Whatever
// the folder held is deleted.
void blockFolder(const QString& folder)
{
    QDir(folder).removeRecursively();
    writeFile(folder, "in the way");
}

QStringList rowsOf(const QListWidget& list)
{
    QStringList rows;
    for (int row = 0; row < list.count(); ++row)
        rows << list.item(row)->text();
    return rows;
}

// The item's rectangle is in viewport coordinates, so the viewport is tapped. The row must be
// scrolled into view.
void tapRow(QListWidget& list, int row)
{
    finger::tap(list.viewport(), list.visualItemRect(list.item(row)).center());
}

void expectControlsOnScreen(const QWidget& window)
{
    const QRect screen(0, 0, gShowW, gShowH);
    const auto isOnScreen = [&](const QWidget* widget, const QRect& area) {
        // The area is in the widget's own coordinates. On a 1024 wide screen, a widget 100 wide at
        // x = 950 fails.
        return widget->rect().contains(area) && screen.contains(area.translated(widget->mapTo(&window, {})));
    };

    EXPECT_EQ(window.size(), screen.size());
    for (const QWidget* widget : window.findChildren<QWidget*>()) {
        if (!widget->isVisible())
            continue;
        if (const auto* tabs = qobject_cast<const QTabBar*>(widget)) {
            // Tabs that do not fit push the last one beyond the bar's own rectangle.
            EXPECT_TRUE(isOnScreen(tabs, tabs->tabRect(tabs->count() - 1)));
        } else if (widget->parent() == &window) {
            EXPECT_TRUE(isOnScreen(widget, widget->rect())) << widget->metaObject()->className();
        }
    }
}
