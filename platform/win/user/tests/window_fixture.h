// A desktop session per test with USER's classes, a top-level owner window that records the
// notifications and owner-draw requests its children send, and key helpers.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "win_gdi_windows.h"
#include "win_session.h"
#include "windows.h"

namespace user_test {

// What code holds depends on msg: the sign-extended high word of lParam for WM_COMMAND, the item
// id for WM_MEASUREITEM, the item data for WM_DELETEITEM and 0 for WM_DRAWITEM, which alone fills
// draw.
struct Note {
  UINT msg;
  WPARAM wParam;
  int code;         // HIWORD of a WM_COMMAND's lParam
  DRAWITEMSTRUCT draw;
};

inline std::vector<Note>& Notes() {
  static std::vector<Note> notes;
  return notes;
}
// Sees the owner's messages first. Setting the bool to true makes the returned value the answer,
// and the message is then not recorded in Notes().
inline std::function<LRESULT(HWND, UINT, WPARAM, LPARAM, bool*)>& OwnerHook() {
  static std::function<LRESULT(HWND, UINT, WPARAM, LPARAM, bool*)> hook;
  return hook;
}

inline LRESULT CALLBACK OwnerProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (OwnerHook()) {
    bool handled = false;
    const LRESULT r = OwnerHook()(h, m, w, l, &handled);
    if (handled) return r;
  }
  switch (m) {
    case WM_COMMAND:
      Notes().push_back({m, w, static_cast<SHORT>(HIWORD(l)), {}});
      return 0;
    case WM_DRAWITEM:
      // The structure is copied because lParam points at the sender's data, which need not outlive
      // the message.
      Notes().push_back({m, w, 0, *reinterpret_cast<DRAWITEMSTRUCT*>(l)});
      return TRUE;
    case WM_MEASUREITEM: {
      auto* mis = reinterpret_cast<MEASUREITEMSTRUCT*>(l);
      mis->itemHeight = 10 + static_cast<UINT>(mis->itemData % 3) * 5;  // 10, 15 or 20 by item data
      Notes().push_back({m, w, static_cast<int>(mis->itemID), {}});
      return TRUE;
    }
    case WM_DELETEITEM:
      Notes().push_back({m, w, static_cast<int>(reinterpret_cast<DELETEITEMSTRUCT*>(l)->itemData), {}});
      return TRUE;
    default:
      return DefWindowProc(h, m, w, l);
  }
}

class UserTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Both are cleared before CreateWindow, which already sends messages to OwnerProc.
    Notes().clear();
    OwnerHook() = nullptr;
    win::user::RegisterStandardClasses();
    WNDCLASS wc{};
    wc.lpfnWndProc = OwnerProc;
    wc.lpszClassName = "Owner";
    RegisterClass(&wc);
    owner = CreateWindow("Owner", "Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400, 300, 0, 0, 0, nullptr);
  }
  void TearDown() override {
    // The hook goes first, since DestroyWindow sends messages and the hook may refer to locals of
    // the finished test body.
    OwnerHook() = nullptr;
    if (IsWindow(owner)) DestroyWindow(owner);
  }

  void Key(int vk) {
    session.KeyDown(vk);
    session.KeyUp(vk);
    session.RunUntilIdle();
  }
  // The modifier is still down while Key runs the session idle, so handlers that look at the key
  // state find it held.
  void KeyWith(int modifier, int vk) {
    session.KeyDown(modifier);
    Key(vk);
    session.KeyUp(modifier);
    session.RunUntilIdle();
  }
  void Type(const char* text) {
    for (const char* p = text; *p; ++p) {
      // Letters have the virtual-key codes of their capitals, so 'a' (97) is sent as 65. Other
      // characters go through unchanged, which suits digits and the space; no Shift is pressed for
      // capitals.
      const int vk = (*p >= 'a' && *p <= 'z') ? *p - 'a' + 'A' : *p;
      Key(vk);
    }
  }
  std::vector<int> Codes(UINT id) const {
    std::vector<int> out;
    for (const Note& n : Notes())
      if (n.msg == WM_COMMAND && n.wParam == static_cast<WPARAM>(id)) out.push_back(n.code);
    return out;
  }

  win::Session session;
  HWND owner = 0;
};

// How many of the 32 x 32 pixels of an iconic window differ from the application icon drawn over
// `behind` (its workspace or desktop colour).
inline int PixelsOffTheApplicationIcon(HWND iconic, COLORREF behind) {
  HDC mem = CreateCompatibleDC(0);
  HDC screen = GetDC(0);
  // Made from the screen's DC, because a new memory DC holds a monochrome bitmap and a bitmap
  // compatible with it would be monochrome too.
  HBITMAP bits = CreateCompatibleBitmap(screen, 32, 32);
  ReleaseDC(0, screen);
  HGDIOBJ old = SelectObject(mem, bits);
  RECT all{0, 0, 32, 32};
  HBRUSH brush = CreateSolidBrush(behind);
  FillRect(mem, &all, brush);
  DeleteObject(brush);
  DrawIcon(mem, 0, 0, LoadIcon(0, IDI_APPLICATION));
  HDC icon = GetWindowDC(iconic);
  int differing = 0;
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) differing += GetPixel(mem, x, y) != GetPixel(icon, x, y);
  ReleaseDC(iconic, icon);
  // The bitmap has to be out of the DC before it can be deleted.
  SelectObject(mem, old);
  DeleteObject(bits);
  DeleteDC(mem);
  return differing;
}

}  // namespace user_test
