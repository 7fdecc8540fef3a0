#pragma once

// What the statistics window and its export call a camera, a detection and their sums.

#include <QString>

QString cameraTitle(int camera);
QString detectionTitle(int detection);
