#pragma once

// What the statistics and the temperature window share: each fills the screen and hides all that lies below it,
// whether it is a window of its own or a child of the main window.

#include <QWidget>

class RecordsWindow : public QWidget {
    Q_OBJECT

protected:
    explicit RecordsWindow(QWidget* parent);

    void showEvent(QShowEvent* event) override;
};
