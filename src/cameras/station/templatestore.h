// Keeps the templates of one station and their files in step. Training is left to the caller.
// A file that can't be written stays as it was, and the template is in force all the same until the next start.
#pragma once

#include "inspection/stationdata.h"

#include <QDateTime>

#include <optional>

class TemplateStore {
public:
    explicit TemplateStore(StationData& station) : m_station(station) {}

    // Takes the files that fit the camera. Slot 0 is always in use afterwards: without a file it is made up.
    // False if it had to be, or if another file did not fit.
    [[nodiscard]] bool load(int detection);

    void replace(int detection, int slot, const cv::Mat& frame);
    // Takes the lowest free slot or, if all are in use, the one with the oldest file; never slot 0. Returns the slot,
    // or nothing if there is only slot 0 or the frame is empty.
    std::optional<int> add(int detection, const cv::Mat& frame);
    // Slot 0 stays.
    void remove(int detection, int slot);
    void removeAllButFirst(int detection);

    // Whether the file of the last template that was replaced or added could not be written.
    bool lastSaveFailed() const { return m_lastSaveFailed; }

    // The nearest slot in use after this one (step 1) or before it (step -1), going round.
    int neighbour(int detection, int slot, int step) const;
    // Invalid without a file.
    QDateTime fileTime(int detection, int slot) const;

private:
    int slotCount(int detection) const { return static_cast<int>(m_station.templates[detection].size()); }
    std::optional<int> freeSlot(int detection) const;
    int evictOldest(int detection);
    const cv::Mat& madeUpTemplate();

    StationData& m_station;
    bool m_lastSaveFailed = false;
};
