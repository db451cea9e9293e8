/*
 * Answers the messages that controls treat alike, and reports control events to a window as
 * WM_COMMAND. A control's window procedure offers a message here first and goes on with its own
 * handling when the answer is false.
 */
#include "control_support.h"

namespace win::user {

void NotifyCommand(HWND control, int code, HWND target) {
  if (!target) target = GetParent(control);
  if (!target) return;
  SendMessage(target, WM_COMMAND, GetDlgCtrlID(control), MAKELPARAM(control, static_cast<WORD>(code)));
}

bool CommonControlMessage(HWND h, HFONT& font, UINT msg, WPARAM wParam, LPARAM lParam, bool repaintText,
                          LRESULT* result) {
  switch (msg) {
    case WM_SETFONT:
      font = static_cast<HFONT>(wParam);
      if (lParam) InvalidateRect(h, nullptr, TRUE);
      *result = 0;
      return true;
    case WM_GETFONT:
      *result = font;
      return true;
    case WM_ENABLE:
      InvalidateRect(h, nullptr, TRUE);
      *result = 0;
      return true;
    case WM_SETTEXT:
      // Without repaintText the caller must handle WM_SETTEXT itself; *result is then left
      // untouched.
      if (!repaintText) return false;
      *result = DefWindowProc(h, msg, wParam, lParam);
      InvalidateRect(h, nullptr, TRUE);
      return true;
    default:
      return false;
  }
}

bool ShiftDown() { return GetKeyState(VK_SHIFT) < 0; }
bool CtrlDown() { return GetKeyState(VK_CONTROL) < 0; }

}  // namespace win::user
