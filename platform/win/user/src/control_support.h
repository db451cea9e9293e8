// What every standard control shares: its state object behind window long 0, notifications to its
// parent in the Win16 WM_COMMAND form, the shift states, and the seam to GDI for drawing outside
// WM_PAINT.
#pragma once

#include "windows.h"

namespace win::user {

// Window extra bytes of every standard control: one long holding the state object.
constexpr int kControlExtra = 4;

template <typename T>
T* StateOf(HWND hwnd) {
  return reinterpret_cast<T*>(GetWindowLong(hwnd, 0));
}
template <typename T>
void AttachState(HWND hwnd, T* state) {
  SetWindowLong(hwnd, 0, reinterpret_cast<intptr_t>(state));
}
template <typename T>
void DestroyState(HWND hwnd) {
  delete StateOf<T>(hwnd);
  SetWindowLong(hwnd, 0, 0);
}

// WM_COMMAND to target (the parent when 0): wParam the control id, lParam MAKELONG(control, code).
void NotifyCommand(HWND control, int code, HWND target = 0);

// The font and enable messages every control answers alike (WM_SETFONT, WM_GETFONT, WM_ENABLE, and
// with repaintText WM_SETTEXT); answers whether msg was one of them.
bool CommonControlMessage(HWND hwnd, HFONT& font, UINT msg, WPARAM wParam, LPARAM lParam, bool repaintText,
                          LRESULT* result);

bool ShiftDown();
bool CtrlDown();

// A DC on the control's client area for drawing one item at once (WM_DRAWITEM outside WM_PAINT).
HDC AcquireItemDC(HWND hwnd);
void ReleaseItemDC(HWND hwnd, HDC hdc);

}  // namespace win::user
