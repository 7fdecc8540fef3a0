// The name under which the temperatures of one region are stored and charted.
#pragma once

#include <QString>

inline QString funcNumberToQString(int detection, int region)
{
    return QStringLiteral("D%1_T%2").arg(detection).arg(region);
}
