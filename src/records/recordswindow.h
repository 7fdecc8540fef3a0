// What the statistics and the temperature window share: each fills the screen and hides all that lies below it,
// whether it is a window of its own or a child of the main window.
#pragma once

#include <QWidget>

class RecordsWindow : public QWidget {
    Q_OBJECT

protected:
    explicit RecordsWindow(QWidget* parent);

    void showEvent(QShowEvent* event) override;
};
