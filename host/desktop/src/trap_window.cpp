// The trap window: an MDI child listing the last trap lines (OM_HOST_TRAP_LINE), newest at the
// bottom and kept in view, each line after a swatch of its severity's colour. Closing it loses
// nothing: the host object keeps the lines.
#include <algorithm>
#include <cstring>
#include <string>

#include "desktop_windows.h"
#include "host_desktop.h"
#include "list_pane.h"

namespace hostdesktop {

namespace {
// The swatch is a strip at the line's left; every text starts after it, with a colour or without.
constexpr int kSwatchLeft = 2, kSwatchWidth = 12, kTextLeft = 18;

void ShowLast(HWND list) {
  const auto count = SendMessage(list, LB_GETCOUNT, 0, 0);
  if (count > 0) SendMessage(list, LB_SETTOPINDEX, static_cast<WPARAM>(count - 1), 0);
}

void AddLine(HWND list, const hostobjects::TrapLine& line) {
  const LRESULT at = SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.text.c_str()));
  if (at >= 0) SendMessage(list, LB_SETITEMDATA, static_cast<WPARAM>(at), static_cast<LPARAM>(line.colour));
}

HFONT LineFont() {
  Desktop* desktop = TheDesktop();
  return desktop && desktop->Font() ? desktop->Font() : static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
}

// A line is as high as the desktop's font, as the sheets' plain lists are.
void MeasureLine(MEASUREITEMSTRUCT* item) {
  HDC dc = CreateCompatibleDC(0);
  const HGDIOBJ old = SelectObject(dc, LineFont());
  TEXTMETRIC tm{};
  GetTextMetrics(dc, &tm);
  SelectObject(dc, old);
  DeleteDC(dc);
  item->itemHeight = static_cast<UINT>(std::max<int>(tm.tmHeight, 1));
}

void DrawLine(const DRAWITEMSTRUCT* item) {
  RECT row = item->rcItem;
  const bool selected = (item->itemState & ODS_SELECTED) != 0;
  HBRUSH back = CreateSolidBrush(GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
  FillRect(item->hDC, &row, back);
  DeleteObject(back);
  if (item->itemID == static_cast<UINT>(-1)) return;  // an empty list's focus only
  const auto colour = static_cast<COLORREF>(item->itemData);
  if (colour != hostobjects::kNoLineColour) {
    RECT swatch{row.left + kSwatchLeft, row.top + 1, row.left + kSwatchLeft + kSwatchWidth, row.bottom - 1};
    HBRUSH fill = CreateSolidBrush(colour);
    FillRect(item->hDC, &swatch, fill);
    DeleteObject(fill);
  }
  const auto length = SendMessage(item->hwndItem, LB_GETTEXTLEN, item->itemID, 0);
  std::string text(static_cast<size_t>(std::max<LRESULT>(length, 0)) + 1, '\0');
  SendMessage(item->hwndItem, LB_GETTEXT, item->itemID, reinterpret_cast<LPARAM>(text.data()));
  text.resize(std::strlen(text.c_str()));
  const HGDIOBJ old = SelectObject(item->hDC, LineFont());
  SetBkMode(item->hDC, TRANSPARENT);
  SetTextColor(item->hDC, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
  TextOut(item->hDC, row.left + kTextLeft, row.top, text.c_str(), static_cast<int>(text.size()));
  SelectObject(item->hDC, old);
  if (item->itemState & ODS_FOCUS) DrawFocusRect(item->hDC, &row);
}

LRESULT CALLBACK TrapProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_CREATE: {
      HWND list = CreateListPane(window, LBS_OWNERDRAWFIXED | LBS_HASSTRINGS);
      if (!list) return -1;
      for (const hostobjects::TrapLine& line : hostobjects::Host().trapLines) AddLine(list, line);
      ShowLast(list);
      break;
    }
    case WM_MEASUREITEM:
      MeasureLine(reinterpret_cast<MEASUREITEMSTRUCT*>(lParam));
      return TRUE;
    case WM_DRAWITEM:
      DrawLine(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
      return TRUE;
    case WM_SIZE:
      SizeListPane(window, lParam);
      break;
    case WM_SETFOCUS:
      FocusListPane(window);
      return 0;
    case WM_DESTROY:
      if (Desktop* desktop = TheDesktop()) desktop->WindowGone(window);
      break;
    default:
      break;
  }
  return DefMDIChildProc(window, msg, wParam, lParam);
}
}  // namespace

bool RegisterTrapClass(HINSTANCE instance) {
  WNDCLASS wc{};
  wc.lpfnWndProc = TrapProc;
  wc.hInstance = instance;
  wc.hIcon = LoadIcon(instance, "TrapIcon");
  wc.hCursor = LoadCursor(0, IDC_ARROW);
  wc.hbrBackground = static_cast<HBRUSH>(COLOR_WINDOW + 1);
  wc.lpszClassName = kTrapClass;
  return RegisterClass(&wc) != 0;
}

// The trap window opens along the bottom of the MDI client, the full width, a quarter high, above
// the row where the minimised windows' icons lie.
void Desktop::OpenTrapWindow() {
  if (trapWindow_) {
    if (IsIconic(trapWindow_)) SendMessage(client_, WM_MDIRESTORE, trapWindow_, 0);
    SendMessage(client_, WM_MDIACTIVATE, trapWindow_, 0);
    return;
  }
  RECT area;
  GetClientRect(client_, &area);
  const int height = std::max(120, static_cast<int>(area.bottom) / 4);
  const int iconRow = GetSystemMetrics(SM_CYICON) * 2;
  MDICREATESTRUCT mcs{kTrapClass, "Traps", instance_, 0, std::max(0, static_cast<int>(area.bottom) - height - iconRow),
                      area.right, height,  0,         0};
  trapWindow_ = static_cast<HWND>(SendMessage(client_, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&mcs)));
}

void Desktop::TrapLineAdded(const hostobjects::TrapLine& line) {
  HWND list = trapWindow_ ? ListPaneOf(trapWindow_) : 0;
  if (!list) return;
  AddLine(list, line);
  while (SendMessage(list, LB_GETCOUNT, 0, 0) > static_cast<LRESULT>(hostobjects::kTrapLineLimit))
    SendMessage(list, LB_DELETESTRING, 0, 0);
  ShowLast(list);
}

}  // namespace hostdesktop
