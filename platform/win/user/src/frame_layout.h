// Where the parts of a window's non-client area lie, in window coordinates (0, 0 the window's top
// left): the frame, the caption with its boxes, the menu bar and its items, the scroll bars. Painting, hit testing and
// WM_NCCALCSIZE all read the same layout.
#pragma once

#include <vector>

#include "windows.h"

namespace win::user {

struct MenuBarItem {
  int index;  // position in the menu
  RECT rect;  // window coordinates
};

struct FrameLayout {
  DWORD style = 0;
  int frame = 0;      // thickness of the border, dialog frame or sizing frame
  bool thick = false;
  RECT window{};      // 0, 0, width, height
  RECT caption{};     // the caption bar without its bottom line; empty without WS_CAPTION
  RECT sysBox{}, minBox{}, maxBox{};
  RECT menuBar{};     // the bar with its bottom line; empty without a menu
  std::vector<MenuBarItem> items;
  RECT vScroll{}, hScroll{};  // the window's own scroll bars (WS_VSCROLL, WS_HSCROLL)
  RECT client{};
};

struct MenuEntry;

// Bar items drawn as caption boxes: a maximised MDI child's system menu (a popup that starts with
// Restore) and its Restore item.
enum class BarGlyph { None, SystemBox, Restore };
BarGlyph GlyphOf(const MenuEntry& e);

// Rows of the menu bar are this many pixels, the last of them the line under the bar.
int MenuBarRowHeight();

// Layout of a window of width x height with style and menu bar (0 for none).
// The frame's thickness follows WS_THICKFRAME, then a dialog frame without a caption, then WS_BORDER.
FrameLayout LayoutFrame(DWORD style, HMENU menu, int width, int height);
// Layout of hwnd as it is now.
FrameLayout LayoutOf(HWND hwnd);

// The menu bar of hwnd (0 for child windows, which have none).
HMENU MenuBarOf(HWND hwnd);
// Gives a new window the menu of its CreateWindow call, before its frame is first measured
// (menu_bar.cpp; SetMenu does this and redraws).
void AttachMenuBar(HWND hwnd, HMENU menu);
// A top-level window created without a menu takes its class menu (lpszMenuName) (menu_bar.cpp).
void LoadClassMenuBar(HWND hwnd);
// As the window goes, its menu bar and its copy of the system menu go with it (menu_bar.cpp).
void ForgetMenuBar(HWND hwnd);
void ForgetSystemMenu(HWND hwnd);

// The default WM_NCHITTEST answer for a point in window coordinates.
int HitTestLayout(const FrameLayout& layout, POINT p, bool iconic);

}  // namespace win::user
