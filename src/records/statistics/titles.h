// What the statistics window and its export call a camera, a detection and their sums.
#pragma once

#include <QString>

QString cameraTitle(int camera);
QString detectionTitle(int detection);
