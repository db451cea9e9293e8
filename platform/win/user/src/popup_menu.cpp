// The window of one open popup menu (class "#32768"): its size from its items, painting with the
// highlight, check marks, grayed items and the arrow of a cascading item, and where its items lie.
// Tracking (menu_tracking.cpp) opens and closes these windows.
#include <algorithm>
#include <string>

#include "control_draw.h"
#include "control_support.h"
#include "menu_table.h"
#include "menu_tracking.h"
#include "standard_classes.h"
#include "win_controls.h"

namespace win::user {
namespace {

// Shows one menu level as a window and answers where its items lie. The window keeps a pointer to
// the caller's PopupLevel in its extra bytes, and painting and hit testing reach the menu through
// it, so they see the current items and selection. OpenPopupWindow measures the menu, creates the
// window hidden, stores the pointer and only then shows it. Size, painting and item rectangles
// each add up the same row heights from the top, which keeps what is drawn and what is hit in
// step.
constexpr char kPopupClass[] = "#32768";
constexpr int kSeparatorHeight = 8;

// Measure, Paint and PopupItemRect all depend on this height; a row sized differently in one of
// them would put the highlight and the mouse on different items.
int ItemHeight(const MenuEntry& e) { return (e.flags & MF_SEPARATOR) ? kSeparatorHeight : TextRowHeight(0) + 4; }

// Null until OpenPopupWindow has stored the pointer, and messages already arrive during creation,
// so callers must check it.
PopupLevel* LevelOf(HWND popup) { return reinterpret_cast<PopupLevel*>(GetWindowLong(popup, 0)); }

void Fill(HDC hdc, const RECT& r, int color) {
  HBRUSH b = CreateSolidBrush(GetSysColor(color));
  FillRect(hdc, &r, b);
  DeleteObject(b);
}

// Uses the current text colour, so the mark follows the gray or highlighted state Paint has just
// set. It spans 4 to 13 pixels from the row's left edge, inside the 18 that the label leaves free.
void CheckMark(HDC hdc, const RECT& row) {
  HPEN pen = CreatePen(PS_SOLID, 2, GetTextColor(hdc));
  HGDIOBJ old = SelectObject(hdc, pen);
  const int cy = (row.top + row.bottom) / 2;
  MoveTo(hdc, row.left + 4, cy);
  LineTo(hdc, row.left + 7, cy + 3);
  LineTo(hdc, row.left + 13, cy - 4);
  // The pen must be out of the DC before it can be deleted.
  SelectObject(hdc, old);
  DeleteObject(pen);
}

// Fills a triangle from 10 to 6 pixels before the right edge, inside the 16 that the label leaves
// free there.
void CascadeArrow(HDC hdc, const RECT& row) {
  const COLORREF c = GetTextColor(hdc);
  HBRUSH b = CreateSolidBrush(c);
  HPEN p = CreatePen(PS_SOLID, 1, c);
  HGDIOBJ ob = SelectObject(hdc, b), op = SelectObject(hdc, p);
  const int cy = (row.top + row.bottom) / 2, x = row.right - 10;
  const POINT pts[3] = {{x, cy - 4}, {x + 4, cy}, {x, cy + 4}};
  Polygon(hdc, pts, 3);
  SelectObject(hdc, ob);
  SelectObject(hdc, op);
  DeleteObject(b);
  DeleteObject(p);
}

void Paint(HWND popup, const PopupLevel& level) {
  PAINTSTRUCT ps;
  HDC hdc = BeginPaint(popup, &ps);
  RECT client;
  GetClientRect(popup, &client);
  Fill(hdc, client, COLOR_MENU);
  HBRUSH frame = CreateSolidBrush(GetSysColor(COLOR_WINDOWFRAME));
  FrameRect(hdc, &client, frame);
  DeleteObject(frame);
  const Menu* m = MenuFromHandle(level.menu);
  HGDIOBJ oldFont = SelectObject(hdc, GetStockObject(SYSTEM_FONT));
  SetBkMode(hdc, TRANSPARENT);
  // Rows start below the one-pixel frame.
  int top = 1;
  // If the menu has been destroyed while its window is open, only the background and frame are
  // drawn.
  for (size_t i = 0; m && i < m->items.size(); ++i) {
    const MenuEntry& e = m->items[i];
    const int h = ItemHeight(e);
    RECT row{1, top, client.right - 1, top + h};
    top += h;
    if (e.flags & MF_SEPARATOR) {
      Fill(hdc, RECT{row.left, row.top + h / 2, row.right, row.top + h / 2 + 1}, COLOR_MENUTEXT);
      continue;
    }
    const bool hilite = static_cast<int>(i) == level.selected;
    if (hilite) Fill(hdc, row, COLOR_HIGHLIGHT);
    const bool enabled = !(e.flags & (MF_GRAYED | MF_DISABLED));
    // Disabled wins over highlighted: a grayed item under the selection gets the highlight bar but
    // keeps gray text.
    SetTextColor(hdc, GetSysColor(!enabled ? COLOR_GRAYTEXT : hilite ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT));
    // The text before a tab is the label and the text after it is drawn at the right edge, as in
    // "Open\tCtrl+O". Without a tab, find gives npos and substr takes the whole string.
    const size_t tab = e.text.find('\t');
    RECT label{row.left + 18, row.top, row.right - 16, row.bottom};
    DrawText(hdc, e.text.substr(0, tab).c_str(), -1, &label, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
    if (tab != std::string::npos)
      DrawText(hdc, e.text.substr(tab + 1).c_str(), -1, &label, DT_SINGLELINE | DT_VCENTER | DT_RIGHT | DT_NOPREFIX);
    if (e.flags & MF_CHECKED) CheckMark(hdc, row);
    if (e.flags & MF_POPUP) CascadeArrow(hdc, row);
  }
  SelectObject(hdc, oldFont);
  EndPaint(popup, &ps);
}

// The height starts at 2 for the frame's top and bottom lines, and the width is never below 80. A
// label of 60 pixels with a shortcut of 40 needs 60 + 40 + 40 + 16 = 156, or 164 if any item
// cascades.
SIZE Measure(const Menu& m) {
  int width = 80, height = 2;
  bool cascades = false;
  for (const MenuEntry& e : m.items) {
    height += ItemHeight(e);
    const size_t tab = e.text.find('\t');
    int w = TextWidth(0, e.text.substr(0, tab)) + 40;
    if (tab != std::string::npos) w += TextWidth(0, e.text.substr(tab + 1)) + 16;
    cascades = cascades || (e.flags & MF_POPUP);
    width = std::max(width, w);
  }
  if (cascades) width += 8;
  return SIZE{width, height};
}

}  // namespace

LRESULT CALLBACK PopupMenuProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
  PopupLevel* level = LevelOf(h);
  switch (msg) {
    case WM_PAINT:
      // Before the level is stored there is nothing to draw, and the default handling has to deal
      // with the paint request instead.
      if (level) Paint(h, *level);
      else DefWindowProc(h, msg, wParam, lParam);
      return 0;
    default:
      return DefWindowProc(h, msg, wParam, lParam);
  }
}

void RegisterPopupMenuClass() {
  WNDCLASS wc{};
  // Saves the screen beneath the popup, so closing it can restore those pixels without the windows
  // below having to repaint.
  wc.style = CS_SAVEBITS;
  wc.lpfnWndProc = PopupMenuProc;
  wc.cbWndExtra = kControlExtra;
  wc.lpszClassName = kPopupClass;
  wc.hCursor = LoadCursor(0, IDC_ARROW);
  RegisterOwnClass(wc);
}

SIZE PopupSize(HMENU menu) {
  const Menu* m = MenuFromHandle(menu);
  return m ? Measure(*m) : SIZE{0, 0};
}

// The window keeps the pointer, not a copy, so level must stay at its address for as long as the
// window exists. On failure level->window is left as it was.
HWND OpenPopupWindow(PopupLevel* level, HWND owner, int x, int y) {
  RegisterStandardClasses();
  const SIZE size = PopupSize(level->menu);
  // Kept on the screen: a popup that would leave it at the right or bottom moves back in.
  x = std::max(0, std::min(x, GetSystemMetrics(SM_CXSCREEN) - size.cx));
  // The same rule as for x: a popup 156 wide asked for at 600 on a 640 screen opens at 484. The
  // outer max puts a popup larger than the screen at 0, so its first items stay visible.
  y = std::max(0, std::min(y, GetSystemMetrics(SM_CYSCREEN) - size.cy));
  HWND popup = CreateWindow(kPopupClass, nullptr, WS_POPUP, x, y, size.cx, size.cy, owner, 0, 0, nullptr);
  if (!popup) return 0;
  // Must come before the window is shown, or the first paint would find no level.
  SetWindowLong(popup, 0, reinterpret_cast<intptr_t>(level));
  // SWP_NOACTIVATE leaves the activation where it is, so the owner's caption does not change when
  // a menu opens.
  SetWindowPos(popup, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
  level->window = popup;
  return popup;
}

// Gives an empty rectangle for a bad index or a menu that is gone. Window coordinates serve for
// the rows because a plain WS_POPUP window has no border outside its client area.
RECT PopupItemRect(HWND popup, int index) {
  RECT r{};
  const PopupLevel* level = LevelOf(popup);
  const Menu* m = level ? MenuFromHandle(level->menu) : nullptr;
  if (!m || index < 0 || static_cast<size_t>(index) >= m->items.size()) return r;
  RECT window;
  GetWindowRect(popup, &window);
  int top = 1;
  for (int i = 0; i < index; ++i) top += ItemHeight(m->items[static_cast<size_t>(i)]);
  return RECT{window.left + 1, window.top + top, window.right - 1,
              window.top + top + ItemHeight(m->items[static_cast<size_t>(index)])};
}

// Reports separators and grayed items like any other; the caller decides whether they can be
// chosen. The one-pixel frame belongs to no item and gives -1.
int PopupItemAt(HWND popup, POINT screen) {
  const PopupLevel* level = LevelOf(popup);
  const Menu* m = level ? MenuFromHandle(level->menu) : nullptr;
  if (!m) return -1;
  RECT window;
  GetWindowRect(popup, &window);
  if (!PtInRect(&window, screen)) return -1;
  for (size_t i = 0; i < m->items.size(); ++i) {
    const RECT r = PopupItemRect(popup, static_cast<int>(i));
    if (PtInRect(&r, screen)) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace win::user
