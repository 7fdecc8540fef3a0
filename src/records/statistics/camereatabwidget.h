// The statistics of one camera, or of all: a page for all detections together, and one for each.
#pragma once

#include <QTabWidget>

class CamereaTabWidget : public QTabWidget {
    Q_OBJECT

public:
    CamereaTabWidget(int camera, QWidget* parent);

    // Refreshes the current page. The others refresh themselves when they are shown.
    void updateData();
};
