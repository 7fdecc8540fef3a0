/*
 * Counts result pictures as the image thread files them and closes the log's day when the date
 * changes. The thread only queues its results and signals; count() then updates the counters, the
 * optional statistics and the add-on link on this object's thread.
 */
#include "mainwindow/storage/productionrecords.h"

#include "addonlink/cls_netmn.h"
#include "core/globals.h"
#include "core/programfolder.h"
#include "mainwindow/storage/operationlogstore.h"
#include "mainwindow/storage/productioncounters.h"
#include "platform/clock.h"
#include "records/statistics/resstatisticsparam.h"
#include "records/temperature/temperaturechartdata.h"

#include <QDir>
#include <QJsonObject>

namespace {

void makeFolders()
{
    QDir().mkpath("./ResStatistics");
    for (int camera = 0; camera < numCamera; ++camera) {
        for (int detection = 0; detection < maxDetections; ++detection) {
            for (const QString& folder : {alarmImageFolder(camera, detection, PictureKind::Ng),
                                          alarmImageFolder(camera, detection, PictureKind::Ok),
                                          templateFolder(camera, detection), testImageFolder(camera, detection)})
                QDir().mkpath(folder);
        }
    }
}

} // namespace

ProductionRecords::ProductionRecords(OperationLogStore& log, TemperatureChartData& temperatures)
    : m_log(log), m_temperatures(temperatures)
{
    makeFolders();
    CountRead();
    if (gisUseStatistics) {
        m_statistics = std::make_unique<ResStatisticsParam>();
        m_statistics->checkDate();
    }

    // The timer first fires after a minute, so a day that has already ended is dealt with here.
    SlotCheckDate();
    m_dateCheck.callOnTimeout(this, &ProductionRecords::SlotCheckDate);
    m_dateCheck.start(std::chrono::minutes(1));

    // With this object as context the lambda runs on its thread, not on the emitting one. One call
    // may collect several pictures, and later signals then find an empty list.
    connect(&m_imageThread, &SaveFialImageThread::pictureFiled, this, [this] {
        for (const FiledPicture& picture : m_imageThread.takeFiled())
            count(picture);
    });
    m_imageThread.start();
}

// Defined here because unique_ptr needs the complete ResStatisticsParam to delete it.
ProductionRecords::~ProductionRecords() = default;

void ProductionRecords::SlotCheckDate()
{
    const QDate today = platform::today();
    // A failed archive leaves the log's day unchanged, so the next check tries again.
    if (today == m_log.day() || !m_log.archive())
        return;
    // Must come before beginDay(), as it files the temperatures under the name of the day that
    // ended.
    m_temperatures.moveDataBase(dayNameOf(m_log.day()));
    m_log.beginDay(today);
}

void ProductionRecords::count(const FiledPicture& picture)
{
    const bool ok = picture.kind == PictureKind::Ok;
    ++gAllNum[picture.camera];
    if (!ok)
        ++gFailNum[picture.camera];
    CountWrite();

    if (m_statistics)
        m_statistics->Add(picture.taken, ok, picture.camera, picture.detection);
    // An empty path means that the file was not written; the picture still counts, but there is
    // nothing to send.
    if (!picture.path.isEmpty()) {
        CLS_NETMN::instance().sndAlarmPicture(
            {{"camera", picture.camera}, {"detect", picture.detection}, {"result", ok ? 1 : 0}}, picture.path);
    }
}
