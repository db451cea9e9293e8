// The update region through region objects: USER keeps it as rectangles (win_session.h), GDI's
// regions carry it in and out.
#include "win_gdi_session.h"
#include "win_gdi_windows.h"
#include "win_session.h"
#include "win_user.h"

using namespace win::gdi;

int GetUpdateRgn(HWND hwnd, HRGN rgn, BOOL erase) {
  std::vector<RECT> rects;
  Region probe;
  if (!win::GetUpdateRects(hwnd, &rects, nullptr) || !GetRegionShape(rgn, &probe)) return ERROR;
  // GetUpdateRect does the erasing, so both calls erase alike.
  RECT box;
  GetUpdateRect(hwnd, &box, erase);
  Region shape;
  for (const RECT& r : rects) shape = Region::Combine(shape, Region(r), Region::Op::Or);
  SetRegionShape(rgn, shape);
  return shape.Kind();
}

void InvalidateRgn(HWND hwnd, HRGN rgn, BOOL erase) {
  if (!rgn) {
    InvalidateRect(hwnd, nullptr, erase);
    return;
  }
  Region shape;
  if (!GetRegionShape(rgn, &shape)) return;
  for (const RECT& r : shape.Rects()) InvalidateRect(hwnd, &r, erase);
}

void ValidateRgn(HWND hwnd, HRGN rgn) {
  if (!rgn) {
    ValidateRect(hwnd, nullptr);
    return;
  }
  Region shape;
  if (!GetRegionShape(rgn, &shape)) return;
  for (const RECT& r : shape.Rects()) ValidateRect(hwnd, &r);
}
