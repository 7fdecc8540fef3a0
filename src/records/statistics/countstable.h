// The table of a statistics file. It has a row "C<camera>_D<detection>" for every camera and detection and for their
// sums, with the 24 hourly OK counts as one text and the NG counts as another.
#pragma once

#include "records/statistics/counts.h"

#include <optional>

class QSqlDatabase;

constexpr char countsTable[] = "resstatistics";

// Adds the file's counts to those given. The sums are left to clcCount().
void loadCount(const QSqlDatabase& database, CountAllCamera& counts);

// Writes the rows of the cameras and detections in use, and their sums, in one transaction. If what the file holds is
// known, only the rows that differ from it are written.
[[nodiscard]] bool saveCount(const QSqlDatabase& database, const CountAllCamera& counts,
                             const std::optional<CountAllCamera>& stored);
