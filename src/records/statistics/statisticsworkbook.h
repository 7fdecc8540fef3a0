// A day's statistics as an XML spreadsheet, which spreadsheet programs open under the name ".xls". It has a sheet for
// all cameras and one for each; on a sheet, the hours and totals run down and the detections across.
#pragma once

#include <QByteArray>

struct CountAllCamera;
class QString;

QByteArray statisticsWorkbook(const QString& day, const CountAllCamera& counts);
