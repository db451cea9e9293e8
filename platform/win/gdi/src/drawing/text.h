// Text runs: measuring and drawing single lines of CP1252 text with a realised font.
#pragma once

#include "font.h"

namespace win::gdi {

// Width in device pixels of n bytes (no tab handling).
int RunWidth(RealFont& f, const char* s, int n);

// Draws n bytes with the cell's top-left at device (x, y) in the text colour; in OPAQUE mode the
// cell is filled with the background colour first. dx, when given, holds each character's advance.
// clip, when given, is a device rectangle the text stays inside.
void DrawRun(DcObj& dc, RealFont& f, int x, int y, const char* s, int n, const int* dx, const RECT* clip);

// Tab expansion: the x (device, relative to the run's start at x0) where a tab at x continues.
struct TabStops {
  int count = 0;
  const int* stops = nullptr;  // device positions relative to the origin
  int origin = 0;              // device x the stops count from
  int interval = 0;            // default spacing (and the spacing with one stop)
  int Next(int x) const;
};

// Width, and drawing when draw is set, of a line with tabs expanded.
int TabbedRun(DcObj& dc, RealFont& f, int x, int y, const char* s, int n, const TabStops& tabs, bool draw,
              const RECT* clip);

}  // namespace win::gdi
