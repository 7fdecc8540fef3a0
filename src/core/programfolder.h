// Where the pictures of a camera and detection are kept. Both are counted from 0 here, and from 1 in the names.
#pragma once

#include "core/monitorstate.h"

#include <QString>

QString templateFolder(int camera, int detection);
QString templateFile(int camera, int detection, int slot);
QString ignoreMaskFile(int camera, int detection);
QString testImageFolder(int camera, int detection);
QString alarmImageFolder(int camera, int detection, PictureKind kind);
