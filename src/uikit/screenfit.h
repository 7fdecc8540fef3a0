// The large layout is drawn for 1920 × 1080. What spans most of that shrinks in proportion on a screen that is too
// wide for the small layout and yet has less room, such as 1280 × 800.
#pragma once

#include "core/globals.h"

#include <QRect>

#include <algorithm>

inline int fitted(int length)
{
    const double scale = isSmallScreen() ? 1 : std::min({1.0, gShowW / 1920.0, gShowH / 1080.0});
    return static_cast<int>(length * scale);
}

inline QPoint fitted(QPoint point)
{
    return {fitted(point.x()), fitted(point.y())};
}

inline QSize fitted(QSize size)
{
    return {fitted(size.width()), fitted(size.height())};
}

inline QRect fitted(const QRect& area)
{
    return {fitted(area.topLeft()), fitted(area.size())};
}

// As byScreen(), for a length, a place or a size that shrinks with the large layout.
template <typename T>
T fitted(T large, T small)
{
    return fitted(byScreen(large, small));
}
