// Changes to a region's shape, whatever its kind, that keep it on the screen. The caller rebuilds the region.
#pragma once

#include "inspection/region.h"

// A rectangle or circle is pushed back onto the screen. A polygon that would leave it stays as it is: false.
bool shiftShape(Region& region, QPoint shift);

// Puts a polygon's first vertex, or the centre of another shape, on the point.
void placeShape(Region& region, QPoint point);

void dragHandle(Region& region, int handle, QPoint from, QPoint to, ViewScale scale);

// After an edge, the centre or a radius of these was changed.
void clampEdges(ClustomRect& rectangle);
void clampEdges(Circle& circle);
