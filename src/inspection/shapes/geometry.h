// Nearness tests for a finger, and the clamps that keep shapes on the screen.
// The executable exports these functions, so their names and argument types must stay.
#pragma once

#include <QPoint>
#include <QRect>

// Every tolerance is clamped into 3..50.
bool PointAround(QPoint a, QPoint b, int tolerance);
bool LineAround(int a, int b, int tolerance);
// As above, and `along` lies in low..high.
bool LineAround(int a, int b, int along, int low, int high, int tolerance);

// Clamps a coordinate into 3..gShowW - 3 if `horizontal`, else into 3..gShowH - 3.
void CheckInRange(int* value, int horizontal);
// Orders the corners, then shifts the rectangle onto the screen or, without `keepSize`, clamps each edge.
void CheckInRange(QRect* rect, bool keepSize);

// The same two; the unnamed arguments have no effect.
void CheckInRange(int* value, int, int, int horizontal);
void CheckInRange(QRect* rect, int, int, bool keepSize);

// The point with both coordinates clamped.
QPoint keptOnScreen(QPoint point);
