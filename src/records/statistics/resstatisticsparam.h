// The production statistics: the results of the running day, which begins at 08:00, kept in ResStatistics.db and
// archived when the day is over. The screens read a second copy, the view counts. GUI thread only.
#pragma once

#include "records/dayfile.h"
#include "records/statistics/counts.h"

#include <QDateTime>
#include <QObject>

#include <memory>

class CountsWriter;

class ResStatisticsParam : public QObject {
    Q_OBJECT

public:
    // Becomes gpResStatisticsParam. If the day's file can neither be opened nor made anew, this says so in the message
    // box and restarts the panel.
    ResStatisticsParam();
    ~ResStatisticsParam() override;

    // Ends the production day if it is over.
    void checkDate();
    // Counts one result in the hour in which it was taken, and saves. A result belongs to the day that it was taken
    // in, also when that day has come to its end while the result was on its way.
    void Add(const QDateTime& taken, bool ok, int camera, int detection);
    // Does not wait for the disk. Counts that could not be written stay in memory for the next save.
    void save() const;

    QString dayName() const { return dayNameOf(m_dayStart.date()); }
    const DayArchive& archive() const { return m_file.archive(); }

    // The view counts become those of the running day,
    void setFindCount();
    // or those of an archived day, read through the given connection. False, and no change, if it can't be read.
    [[nodiscard]] bool setFindCount(Database& reader, const QString& day);

    // From the view counts. allCameras and allDetections ask for sums.
    int getCount(ShiftType shift, bool ok, int camera, int detection) const;
    QList<int> getRes(ShiftType shift, bool ok, int camera, int detection) const;
    const CountAllCamera& viewCounts() const { return m_view; }

signals:
    void counted();
    void dayChanged();

private:
    void readTime();
    // Ends the production day if it was over by this time.
    void checkDate(const QDateTime& time);
    void setDayStart(const QDateTime& start);
    void NextDay(const QDateTime& start);
    // Waits for the saves, and closes the writer's hold on the file.
    void letGoOfFile();

    DayFile m_file;
    std::shared_ptr<CountsWriter> m_writer;
    QDateTime m_dayStart;
    CountAllCamera m_live; // Without sums.
    CountAllCamera m_view;
};

// Null unless statistics are enabled.
extern ResStatisticsParam* gpResStatisticsParam;
