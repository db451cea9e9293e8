// TrackPopupMenu: a popup menu window with its own loop. Arrows move the highlight (separators are
// passed over), Enter or a click chooses, Escape or a click elsewhere cancels, a letter chooses the item
// it marks with '&'. The owner hears WM_INITMENUPOPUP, WM_MENUSELECT and, for a choice, WM_COMMAND.
#include <algorithm>
#include <string>

#include "control_draw.h"
#include "control_support.h"
#include "menu_table.h"
#include "standard_classes.h"
#include "win_controls.h"
#include "win_gdi_windows.h"

namespace win::user {
namespace {

constexpr char kPopupClass[] = "#32768";
constexpr int kSeparatorHeight = 8;

struct Tracking {
  HMENU menu = 0;
  HWND owner = 0;
  int selected = -1;
  bool done = false;
  UINT chosen = 0;
};

int ItemHeight(const MenuEntry& e) { return (e.flags & MF_SEPARATOR) ? kSeparatorHeight : TextRowHeight(0) + 4; }

int ItemAt(const Menu& m, int y) {
  int top = 1;
  for (size_t i = 0; i < m.items.size(); ++i) {
    top += ItemHeight(m.items[i]);
    if (y < top) return static_cast<int>(i);
  }
  return -1;
}

bool Selectable(const MenuEntry& e) { return !(e.flags & MF_SEPARATOR); }
bool Enabled(const MenuEntry& e) { return !(e.flags & (MF_GRAYED | MF_DISABLED)); }

void Select(HWND popup, Tracking& t, int index) {
  if (t.selected == index) return;
  t.selected = index;
  InvalidateRect(popup, nullptr, FALSE);
  const Menu* m = MenuFromHandle(t.menu);
  if (!m) return;
  if (index >= 0 && static_cast<size_t>(index) < m->items.size()) {
    const MenuEntry& e = m->items[static_cast<size_t>(index)];
    const WPARAM id = (e.flags & MF_POPUP) ? e.popup : e.id;
    SendMessage(t.owner, WM_MENUSELECT, id, MAKELPARAM(e.flags | MF_HILITE, t.menu));
  }
}

void Move(HWND popup, Tracking& t, int step) {
  const Menu* m = MenuFromHandle(t.menu);
  if (!m || m->items.empty()) return;
  const int n = static_cast<int>(m->items.size());
  int i = t.selected < 0 ? (step > 0 ? -1 : n) : t.selected;
  for (int k = 0; k < n; ++k) {
    i = ((i + step) % n + n) % n;
    if (Selectable(m->items[static_cast<size_t>(i)])) {
      Select(popup, t, i);
      return;
    }
  }
}

void Choose(Tracking& t, int index) {
  const Menu* m = MenuFromHandle(t.menu);
  if (!m || index < 0 || static_cast<size_t>(index) >= m->items.size()) return;
  const MenuEntry& e = m->items[static_cast<size_t>(index)];
  if (!Selectable(e) || !Enabled(e) || (e.flags & MF_POPUP)) return;  // cascading popups do not open here
  t.chosen = e.id;
  t.done = true;
}

char MnemonicOf(const std::string& text) {
  for (size_t i = 0; i + 1 < text.size(); ++i)
    if (text[i] == '&' && text[i + 1] != '&') return text[i + 1];
  return 0;
}

void Paint(HWND popup, const Tracking& t) {
  PAINTSTRUCT ps;
  HDC hdc = BeginPaint(popup, &ps);
  RECT client;
  GetClientRect(popup, &client);
  HBRUSH face = CreateSolidBrush(GetSysColor(COLOR_MENU));
  FillRect(hdc, &client, face);
  DeleteObject(face);
  HBRUSH frame = CreateSolidBrush(GetSysColor(COLOR_WINDOWFRAME));
  FrameRect(hdc, &client, frame);
  DeleteObject(frame);
  const Menu* m = MenuFromHandle(t.menu);
  HGDIOBJ oldFont = SelectObject(hdc, GetStockObject(SYSTEM_FONT));
  SetBkMode(hdc, TRANSPARENT);
  int top = 1;
  for (size_t i = 0; m && i < m->items.size(); ++i) {
    const MenuEntry& e = m->items[i];
    const int h = ItemHeight(e);
    RECT row{1, top, client.right - 1, top + h};
    top += h;
    if (e.flags & MF_SEPARATOR) {
      HPEN pen = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_MENUTEXT));
      HGDIOBJ old = SelectObject(hdc, pen);
      MoveTo(hdc, row.left, row.top + h / 2);
      LineTo(hdc, row.right, row.top + h / 2);
      SelectObject(hdc, old);
      DeleteObject(pen);
      continue;
    }
    const bool hilite = static_cast<int>(i) == t.selected;
    if (hilite) {
      HBRUSH b = CreateSolidBrush(GetSysColor(COLOR_HIGHLIGHT));
      FillRect(hdc, &row, b);
      DeleteObject(b);
    }
    SetTextColor(hdc, GetSysColor(!Enabled(e) ? COLOR_GRAYTEXT : hilite ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT));
    const size_t tab = e.text.find('\t');
    RECT label{row.left + 18, row.top, row.right - 8, row.bottom};
    DrawText(hdc, e.text.substr(0, tab).c_str(), -1, &label, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
    if (tab != std::string::npos)
      DrawText(hdc, e.text.substr(tab + 1).c_str(), -1, &label, DT_SINGLELINE | DT_VCENTER | DT_RIGHT | DT_NOPREFIX);
    if (e.flags & MF_CHECKED) {
      HPEN pen = CreatePen(PS_SOLID, 2, GetTextColor(hdc));
      HGDIOBJ old = SelectObject(hdc, pen);
      const int cy = (row.top + row.bottom) / 2;
      MoveTo(hdc, row.left + 4, cy);
      LineTo(hdc, row.left + 7, cy + 3);
      LineTo(hdc, row.left + 13, cy - 4);
      SelectObject(hdc, old);
      DeleteObject(pen);
    }
  }
  SelectObject(hdc, oldFont);
  EndPaint(popup, &ps);
}

SIZE Measure(const Menu& m) {
  int width = 80, height = 2;
  for (const MenuEntry& e : m.items) {
    height += ItemHeight(e);
    const size_t tab = e.text.find('\t');
    int w = TextWidth(0, e.text.substr(0, tab)) + 40;
    if (tab != std::string::npos) w += TextWidth(0, e.text.substr(tab + 1)) + 16;
    width = std::max(width, w);
  }
  return SIZE{width, height};
}

}  // namespace

LRESULT CALLBACK PopupMenuProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto* t = reinterpret_cast<Tracking*>(GetWindowLong(h, 0));
  switch (msg) {
    case WM_PAINT:
      if (t) Paint(h, *t);
      else DefWindowProc(h, msg, wParam, lParam);
      return 0;
    case WM_MOUSEMOVE:
      if (const Menu* m = t ? MenuFromHandle(t->menu) : nullptr) {
        const int i = ItemAt(*m, static_cast<SHORT>(HIWORD(lParam)));
        if (i >= 0 && Selectable(m->items[static_cast<size_t>(i)])) Select(h, *t, i);
      }
      return 0;
    default:
      return DefWindowProc(h, msg, wParam, lParam);
  }
}

void RegisterPopupMenuClass() {
  WNDCLASS existing;
  if (GetClassInfo(0, kPopupClass, &existing)) return;
  WNDCLASS wc{};
  wc.style = CS_GLOBALCLASS | CS_SAVEBITS;
  wc.lpfnWndProc = PopupMenuProc;
  wc.cbWndExtra = kControlExtra;
  wc.lpszClassName = kPopupClass;
  RegisterClass(&wc);
}

}  // namespace win::user

BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int, HWND owner, const RECT*) {
  using namespace win::user;
  if (!MenuFromHandle(menu) || !IsWindow(owner)) return FALSE;
  RegisterStandardClasses();
  SendMessage(owner, WM_INITMENUPOPUP, menu, MAKELPARAM(0, FALSE));
  const Menu* m = MenuFromHandle(menu);
  if (!m || !IsWindow(owner)) return FALSE;
  const SIZE size = Measure(*m);
  if (flags & TPM_RIGHTALIGN) x -= size.cx;
  else if (flags & TPM_CENTERALIGN) x -= size.cx / 2;
  Tracking t{menu, owner, -1, false, 0};
  HWND popup = CreateWindow("#32768", nullptr, WS_POPUP, x, y, size.cx, size.cy, owner, 0, 0, nullptr);
  if (!popup) return FALSE;
  SetWindowLong(popup, 0, reinterpret_cast<intptr_t>(&t));
  SetWindowPos(popup, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
  const HWND capturedBefore = SetCapture(popup);
  MSG msg;
  while (!t.done && IsWindow(popup) && IsWindow(owner)) {
    if (!GetMessage(&msg, 0, 0, 0)) {
      PostQuitMessage(static_cast<int>(msg.wParam));
      break;
    }
    if (CallMsgFilter(&msg, MSGF_MENU)) continue;
    switch (msg.message) {
      case WM_KEYDOWN:
      case WM_SYSKEYDOWN:
        if (msg.wParam == VK_DOWN) Move(popup, t, 1);
        else if (msg.wParam == VK_UP) Move(popup, t, -1);
        else if (msg.wParam == VK_RETURN) Choose(t, t.selected);
        else if (msg.wParam == VK_ESCAPE || msg.wParam == VK_MENU) t.done = true;
        else TranslateMessage(&msg);
        continue;
      case WM_CHAR:
      case WM_SYSCHAR: {
        char key[2] = {static_cast<char>(msg.wParam), 0};
        AnsiUpper(key);
        const Menu* cur = MenuFromHandle(menu);
        for (size_t i = 0; cur && i < cur->items.size(); ++i) {
          char mark[2] = {MnemonicOf(cur->items[i].text), 0};
          AnsiUpper(mark);
          if (mark[0] && mark[0] == key[0]) {
            Select(popup, t, static_cast<int>(i));
            Choose(t, static_cast<int>(i));
            break;
          }
        }
        continue;
      }
      case WM_LBUTTONDOWN:
      case WM_RBUTTONDOWN:
      case WM_LBUTTONUP:
      case WM_RBUTTONUP: {
        if (msg.hwnd != popup) {
          if (msg.message == WM_LBUTTONDOWN || msg.message == WM_RBUTTONDOWN) t.done = true;  // a click elsewhere
          continue;
        }
        RECT r;
        GetClientRect(popup, &r);
        const POINT p{static_cast<SHORT>(LOWORD(msg.lParam)), static_cast<SHORT>(HIWORD(msg.lParam))};
        if (!PtInRect(&r, p)) {
          if (msg.message == WM_LBUTTONDOWN || msg.message == WM_RBUTTONDOWN) t.done = true;
          continue;
        }
        const Menu* cur = MenuFromHandle(menu);
        const int i = cur ? ItemAt(*cur, p.y) : -1;
        if (msg.message == WM_LBUTTONUP || ((flags & TPM_RIGHTBUTTON) && msg.message == WM_RBUTTONUP)) Choose(t, i);
        else if (i >= 0) Select(popup, t, i);
        continue;
      }
      default:
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
  }
  if (GetCapture() == popup) {
    ReleaseCapture();
    if (capturedBefore) SetCapture(capturedBefore);
  }
  if (IsWindow(popup)) DestroyWindow(popup);
  if (IsWindow(owner)) {
    SendMessage(owner, WM_MENUSELECT, 0, MAKELPARAM(0xFFFF, 0));
    if (t.chosen) PostMessage(owner, WM_COMMAND, t.chosen, 0);
  }
  return TRUE;
}
