#include <cstring>

#include "qvleaf.h"
#include "qvtools.h"

BOOL ADJUSTHORIZONTALEXTENT(HWND listBox, LPCSTR text) {
  char cls[16] = {};
  if (IsNullObjectId(text) || !IsWindow(listBox) || !GetClassName(listBox, cls, sizeof cls) ||
      lstrcmpi(cls, "LISTBOX") != 0)
    return FALSE;
  HDC dc = GetDC(listBox);
  const auto font = static_cast<HFONT>(SendMessage(listBox, WM_GETFONT, 0, 0));
  HGDIOBJ old = font ? SelectObject(dc, font) : 0;
  SIZE extent{0, 0};
  GetTextExtentPoint(dc, text, static_cast<int>(std::strlen(text)), &extent);
  if (old) SelectObject(dc, old);
  ReleaseDC(listBox, dc);
  // A few pixels beyond the text, so that its last letter is not on the edge.
  const LRESULT wanted = extent.cx + 8;
  if (SendMessage(listBox, LB_GETHORIZONTALEXTENT, 0, 0) < wanted)
    SendMessage(listBox, LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(wanted), 0);
  return TRUE;
}
