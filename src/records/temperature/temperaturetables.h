// The tables of a temperature file, "camera1" to "camera8". A row is one inspection: its time, and the temperatures of
// its detection's zones. The columns of the other detections stay empty.
#pragma once

#include "core/capacity.h"

#include <QHash>
#include <QList>
#include <QPointF>
#include <QVector>

class QSqlDatabase;

// The tables have columns for so many zones of each detection.
constexpr int storedZones = 10;

// By camera and series key. A point is (milliseconds since the epoch, degrees Celsius).
using TemperatureSeries = PerCamera<QHash<QString, QList<QPointF>>>;

// Appends the file's samples to the series. A missing table adds nothing.
void readData(const QSqlDatabase& database, TemperatureSeries& series);

// Zones that have no column are left out, and so is a camera that has no table. False if the database failed.
[[nodiscard]] bool writeSampleSet(const QSqlDatabase& database, int camera, int detection, qint64 time,
                                  const QVector<int>& zones, const QVector<double>& temperatures);
