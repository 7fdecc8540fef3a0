// Shows a Chart, and reads out the time and the temperature under the pointer.
#pragma once

#include <QChartView>

class Chart;
class QGraphicsSimpleTextItem;

class ChartView : public QtCharts::QChartView {
    Q_OBJECT

public:
    // Takes the chart over.
    ChartView(Chart* chart, QWidget* parent);

protected:
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void showReadOut(QPoint pointer);

    QGraphicsSimpleTextItem* m_hoverLabel = nullptr;
};
