#include "records/statistics/countswriter.h"

#include "records/statistics/countstable.h"

CountsWriter::CountsWriter(const DatabaseFile& file, QString archiveFolder)
    : m_file(file), m_archiveFolder(std::move(archiveFolder))
{
}

CountsWriter::~CountsWriter()
{
    close();
}

bool CountsWriter::write(const CountAllCamera& counts, int cameras, int detections)
{
    if (writeChanged(counts.clcCount(cameras, detections), cameras, detections))
        return true;
    // Then it is not sure what the file holds, and the next write opens it again and writes every row.
    close();
    return false;
}

void CountsWriter::close()
{
    m_update.reset();
    m_day.reset();
    m_stored = {};
}

// Every write looks the file over. One that is gone or damaged is opened anew, and made anew from the template.
bool CountsWriter::open()
{
    if (m_update && m_day->isSound())
        return true;
    close();
    m_day.emplace(m_file, m_archiveFolder);
    if (!m_day->ensureOpen())
        return false;
    m_update.emplace(m_day->handle());
    return m_update->prepare(countsUpdate);
}

bool CountsWriter::writeChanged(const CountAllCamera& summed, int cameras, int detections)
{
    if (!open())
        return false;
    Transaction transaction(m_day->handle());
    Stored stored = m_stored;
    for (const int camera : sumThenEach(cameras)) {
        for (const int detection : sumThenEach(detections)) {
            const CountDetect& counts = summed.at(camera, detection);
            std::optional<CountDetect>& row = stored[camera][detection];
            if (row == counts)
                continue;
            if (!saveCountDetect(*m_update, camera, detection, counts))
                return false;
            row = counts;
        }
    }
    if (!transaction.commit())
        return false;
    m_stored = stored;
    return true;
}
