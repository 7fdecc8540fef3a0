/*
 * Puts the sum over all detections on the first tab, and passes a refresh only to the page on
 * view, which is always a CameraStatisticsWidget.
 */
#include "records/statistics/camereatabwidget.h"

#include "core/globals.h"
#include "records/statistics/camerastatisticswidget.h"
#include "records/statistics/titles.h"

CamereaTabWidget::CamereaTabWidget(int camera, QWidget* parent) : QTabWidget(parent)
{
    for (const int detection : sumThenEach(gDNum))
        addTab(new CameraStatisticsWidget(camera, detection, this), detectionTitle(detection));
}

void CamereaTabWidget::updateData()
{
    static_cast<CameraStatisticsWidget*>(currentWidget())->updateData();
}
