// The temperature trend of one camera. It shows one zone's series at a time, and follows the clock while today is on
// view.
#pragma once

#include <QChart>
#include <QTimer>

#include <chrono>

namespace QtCharts {
class QDateTimeAxis;
class QLineSeries;
class QValueAxis;
} // namespace QtCharts

class Chart : public QtCharts::QChart {
    Q_OBJECT

public:
    explicit Chart(int cameraIndex);

    // How far back today is shown, from the next changeSeries() on.
    void setSpan(std::chrono::seconds span) { m_span = span; }

    // Shows the series of this key, of the day that the store has on view.
    void changeSeries(const QString& key);
    // Adds a new sample, if today's series of this key is shown.
    void insertSeriesData(const QString& key, QPointF point);
    // Shows nothing, and so costs nothing, until the next changeSeries().
    void rest();

private:
    void applySkin();
    void scrollToNow();

    int m_cameraIndex;
    QtCharts::QDateTimeAxis* m_timeAxis;
    QtCharts::QValueAxis* m_valueAxis;
    QtCharts::QLineSeries* m_shownSeries;
    QString m_shownKey;
    std::chrono::seconds m_span = std::chrono::minutes(30);
    QTimer m_scrollTimer;
};
