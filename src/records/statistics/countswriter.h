// Keeps the day's statistics file in step with the counts in memory. The file stays open from one save to the next,
// and a save writes only the rows that differ from what the file is known to hold, so that one result costs little
// more than its commit. Used and closed on one thread, the one that writes.
#pragma once

#include "records/dayfile.h"
#include "records/statistics/counts.h"

#include <QSqlQuery>

#include <optional>

class CountsWriter {
public:
    CountsWriter(const DatabaseFile& file, QString archiveFolder);
    ~CountsWriter();
    Q_DISABLE_COPY_MOVE(CountsWriter)

    // Writes the rows of that many cameras and detections, and their sums, in one transaction. The file is looked over
    // first, and one that is gone or damaged is made anew from the template and given every row.
    [[nodiscard]] bool write(const CountAllCamera& counts, int cameras, int detections);
    // Lets go of the file, as it must be before it is moved. The next write opens it again and writes every row.
    void close();

private:
    // Per row, what the file holds, where that is known.
    using Stored = std::array<std::array<std::optional<CountDetect>, allDetections + 1>, allCameras + 1>;

    bool open();
    bool writeChanged(const CountAllCamera& summed, int cameras, int detections);

    DatabaseFile m_file;
    QString m_archiveFolder;
    std::optional<DayFile> m_day;
    std::optional<QSqlQuery> m_update;
    Stored m_stored;
};
