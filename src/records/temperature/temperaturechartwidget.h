// The temperature trend window: one zone's history over today's last hours or over an archived day. It may exist only
// while TemperatureChartData::instance does.
#pragma once

#include "records/recordswindow.h"

class Chart;
class ComboBox;
class DayList;
class QListWidgetItem;
class QStackedWidget;

class TemperatureChartWidget : public RecordsWindow {
    Q_OBJECT

public:
    // Null while there is no window.
    static TemperatureChartWidget* instance;

    // Starts hidden. The numbers of cameras and detections are taken here, once.
    explicit TemperatureChartWidget(QWidget* parent = nullptr);
    ~TemperatureChartWidget() override;

    // In the order of the cameras.
    const QList<Chart*>& charts() const { return m_charts; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    ComboBox* createCombo(const QStringList& items);
    void buildCharts();
    void layOut();

    void showToday();
    void chooseDay(QListWidgetItem* item);
    void showChosenSeries();
    void restCharts();

    ComboBox* m_cameraCombo;
    ComboBox* m_detectionCombo;
    ComboBox* m_zoneCombo;
    ComboBox* m_spanCombo;
    DayList* m_dayList;
    QStackedWidget* m_chartStack;
    QList<Chart*> m_charts;
};
