// The temperature history: today's zone temperatures, in TemperatureData.db and in memory for the charts, and the
// archive of past days. GUI thread only.
#pragma once

#include "records/dayfile.h"
#include "records/temperature/temperaturetables.h"

#include <QObject>

class QListWidgetItem;

class TemperatureChartData : public QObject {
    Q_OBJECT

public:
    // Null while there is no store.
    static TemperatureChartData* instance;

    // Loads what the day's file holds. It needs neither the parameters nor the cameras.
    TemperatureChartData();
    ~TemperatureChartData() override;

    // Appends a point (milliseconds since the epoch, degrees Celsius) to one of today's series in memory.
    void insertData(int camera, const QString& key, QPointF point);
    // Stores the readings of one inspection as one row, under the first of their times.
    void insertDataBase(int camera, int detection, const QVector<int>& zones, const QVector<long>& times,
                        const QVector<double>& temperatures);

    // Archives the file under the name of the day that has ended, and begins today with empty series.
    void moveDataBase(const QString& day);

    // Puts the day of a DayList's item on view. False, and no change, if it can't be read.
    bool UpdateRecord(QListWidgetItem* item);
    // A series of the day on view.
    QList<QPointF> getData(int camera, const QString& key) const;

    bool viewingToday() const { return m_viewingToday; }
    const QString& currentDay() const { return m_currentDay; }
    const DayArchive& archive() const { return m_file.archive(); }

signals:
    void dayChanged();

private:
    bool viewArchivedDay(const QString& day);

    DayFile m_file;
    QString m_currentDay;
    bool m_viewingToday = false;
    TemperatureSeries m_todaySeries;
    TemperatureSeries m_viewedSeries; // Of an archived day.
};
