// What the monitor keeps of its production: result pictures, counters, statistics and temperatures, and the change
// of day that files them away.
#pragma once

#include "mainwindow/storage/savefialimagethread.h"

#include <QTimer>

#include <memory>

class OperationLogStore;
class ResStatisticsParam;
class TemperatureChartData;

class ProductionRecords : public QObject {
    Q_OBJECT

public:
    // Makes the picture folders of all cameras, and files away a day that ended while the monitor was off.
    ProductionRecords(OperationLogStore& log, TemperatureChartData& temperatures);
    ~ProductionRecords() override;

    void SlotCheckDate();

private:
    void count(const FiledPicture& picture);

    OperationLogStore& m_log;
    TemperatureChartData& m_temperatures;
    std::unique_ptr<ResStatisticsParam> m_statistics;
    QTimer m_dateCheck;
    SaveFialImageThread m_imageThread;
};
