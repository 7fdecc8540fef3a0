// The table of a statistics file. It has a row "C<camera>_D<detection>" for every camera and detection and for their
// sums, with the 24 hourly OK counts as one text and the NG counts as another.
#pragma once

#include "records/statistics/counts.h"

class QSqlDatabase;
class QSqlQuery;

constexpr char countsTable[] = "resstatistics";
constexpr char countsUpdate[] = "UPDATE resstatistics SET value1 = ?, value2 = ? WHERE name = ?";

// Adds the file's counts to those given. The sums are left to clcCount().
void loadCount(const QSqlDatabase& database, CountAllCamera& counts);

// Writes the row of a camera and a detection, either of which may be a sum, through a query prepared with countsUpdate.
[[nodiscard]] bool saveCountDetect(QSqlQuery& update, int camera, int detection, const CountDetect& counts);
