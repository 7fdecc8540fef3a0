// The statistics window: the counts of the running day or of an archived one, by camera and detection, and their
// export to the USB stick. It may exist only while gpResStatisticsParam does.
#pragma once

#include "core/database.h"
#include "records/recordswindow.h"

class DayList;
class QListWidgetItem;
class QTabWidget;

class StatisticsWidget : public RecordsWindow {
    Q_OBJECT

public:
    // Null while there is no window.
    static StatisticsWidget* instance;

    // Starts hidden, and follows the store from here on.
    explicit StatisticsWidget(QWidget* parent = nullptr);
    ~StatisticsWidget() override;

    // Lists the days anew and shows the running one.
    void updateList();
    void UpdateRecord(QListWidgetItem* item);
    // Takes up new counts, if the running day is on view.
    void checkUpdate();

    void SlotConfirm();
    void SlotExportData();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildCameraTabs();
    void layOut();
    void showRunningDay();
    void refreshPage();

    DayList* m_dayList;
    QTabWidget* m_cameraTabs;
    Database m_archiveReader{"dbListRes"};
};
