// Lines with the DC's pen: Bresenham from the first point up to, not including, the second.
#pragma once

#include <vector>

#include "dc.h"

namespace win::gdi {

// Device width of the DC's pen (at least 1).
int PenWidth(const DcObj& dc);
// A line between device points with the DC's pen, style and ROP2.
void DrawLine(DcObj& dc, POINT a, POINT b);
// Connected lines between device points; closed adds the segment back to the first point. The
// dash pattern starts afresh, and where LineTo's pattern stands is kept.
void DrawPolyline(DcObj& dc, const POINT* pts, int count, bool closed);
// Logical points in device units.
std::vector<POINT> DevicePoints(const DcState& s, const POINT* pts, int count);

}  // namespace win::gdi
