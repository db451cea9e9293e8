// Where a control of a dialog lies in the dialog's client coordinates (empty when it has no such
// control): the customize dialogs place their previews by the frames their templates give.
#pragma once

#include "windows.h"

namespace thresh {

inline RECT DialogItemRect(HWND dialog, int id) {
  RECT r{};
  if (HWND item = GetDlgItem(dialog, id)) {
    GetWindowRect(item, &r);
    POINT corners[2] = {{r.left, r.top}, {r.right, r.bottom}};
    ScreenToClient(dialog, &corners[0]);
    ScreenToClient(dialog, &corners[1]);
    r = RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
  }
  return r;
}

}  // namespace thresh
