/*
 * Loads and saves one camera's regions as name-value rows: one row per detection with the region
 * count and cavity flags, and one row per region, named by detection and position. Loading checks
 * the count against the region rows, so saving has to keep the two in step. Each direction runs in
 * one transaction over all detections.
 */
#include "inspection/cammersingleton.h"

#include "core/database.h"
#include "inspection/regionrows.h"

#include <algorithm>

namespace {

NameValueTable cameraTable(int slot)
{
    return {Database::named(parameterDatabase.connection), QStringLiteral("cammer%1").arg(slot)};
}

QString detectionRowName(int detection)
{
    return QStringLiteral("detect%1").arg(detection);
}

QString regionRowName(int detection, int position)
{
    return QStringLiteral("ROI%1-%2").arg(detection).arg(position);
}

// False if the rows do not hold as many whole regions as their count says.
bool loadDetection(CammerSingleton& store, NameValueTable& table, int detection, cv::Size imageSize)
{
    store.regions[detection].clear();
    const std::optional<QString> head = table.read(detectionRowName(detection));
    if (!head) // A table that does not take the row may well have regions that can't be read.
        return table.write(detectionRowName(detection), QStringLiteral("0")) &&
               !table.read(regionRowName(detection, 0));

    const DetectionRow detectionRow = DetectionRow::parse(*head);
    store.cavityFlags[detection] = detectionRow.cavityFlags;
    // A larger count would index past cavityOutput below. The detection is then left without
    // regions but keeps its cavity flags.
    if (detectionRow.regionCount < 0 || detectionRow.regionCount > maxRegions)
        return false;

    // A row just past the end shows that the count is too low: with a count of 3, a row at
    // position 3 makes the result false, though regions 0 to 2 are still loaded.
    bool whole = !table.read(regionRowName(detection, detectionRow.regionCount));
    for (int position = 0; position < detectionRow.regionCount; ++position) {
        const std::optional<QString> text = table.read(regionRowName(detection, position));
        RegionRow row = text ? RegionRow::parse(*text) : RegionRow();
        whole &= text && !row.damaged;
        row.region.rebuild(imageSize);
        store.regions[detection].push_back(row.region);
        // The detections load in ascending order, so the last one that has this position decides.
        store.cavityOutput[position] = row.cavityOutput;
    }
    return whole;
}

bool saveDetection(const CammerSingleton& store, NameValueTable& table, int detection)
{
    const int count = store.regionCount(detection);
    bool saved = table.write(detectionRowName(detection), DetectionRow{count, store.cavityFlags[detection]}.toText());
    // Runs on to maxRegions to remove leftovers: after a cut from 5 regions to 3, a row left at
    // position 3 would make the next load return false.
    for (int position = 0; saved && position < maxRegions; ++position) {
        const QString name = regionRowName(detection, position);
        if (position < count)
            saved =
                table.write(name, RegionRow{store.regions[detection][position], store.cavityOutput[position]}.toText());
        else
            saved = table.remove(name);
    }
    return saved;
}

} // namespace

bool CammerSingleton::LoadDatafromFile(cv::Size imageSize)
{
    NameValueTable table = cameraTable(m_slot);
    Transaction insertions(table.database()); // One wait for the disk, not one for each missing row.
    bool sound = true;
    for (int detection = 0; detection < maxDetections; ++detection)
        sound &= loadDetection(*this, table, detection, imageSize);
    (void)insertions.commit();
    return sound;
}

bool CammerSingleton::SaveDatatoFile() const
{
    NameValueTable table = cameraTable(m_slot);
    Transaction transaction(table.database());
    for (int detection = 0; detection < maxDetections; ++detection) {
        // Leaving before commit() gives up the rows of the earlier detections too.
        if (!saveDetection(*this, table, detection))
            return false;
    }
    return transaction.commit();
}

bool CammerSingleton::operator==(const CammerSingleton& other) const
{
    // Outputs beyond the longest detection are not saved, so they do not count: with 3 and 5
    // regions, positions 0 to 4 are compared.
    int positionsInUse = 0;
    for (int detection = 0; detection < maxDetections; ++detection)
        positionsInUse = std::max(positionsInUse, regionCount(detection));
    return regions == other.regions && cavityFlags == other.cavityFlags &&
           std::equal(cavityOutput.begin(), cavityOutput.begin() + positionsInUse, other.cavityOutput.begin());
}
