// The table of a statistics file. It has a row "C<camera>_D<detection>" for every camera and detection and for their
// sums, with the 24 hourly OK counts as one text and the NG counts as another.
#pragma once

#include "records/statistics/counts.h"

class QSqlDatabase;

constexpr char countsTable[] = "resstatistics";

// Adds the file's counts to those given. The sums are left to clcCount().
void loadCount(const QSqlDatabase& database, CountAllCamera& counts);

// Writes the rows of that many cameras and detections, and their sums, in one transaction.
[[nodiscard]] bool saveCount(const QSqlDatabase& database, const CountAllCamera& counts, int cameras, int detections);
