// QVWindow's MDI child: opening and binding it to its object, its window procedure, painting,
// scrolling, the mouse and the keys.
#include <algorithm>
#include <cstdlib>
#include <unordered_map>
#include <utility>

#include "gsend.h"
#include "host_messages.h"
#include "object_directory.h"
#include "qvwindow.h"

using namespace om::window;

namespace {
// The window objects of the module by window handle.
std::unordered_map<HWND, QVWindow*>& WindowMap() {
  static std::unordered_map<HWND, QVWindow*> map(10);
  return map;
}
// One creation at a time: the object whose window is being made, and the hook that binds it.
QVWindow* pending = nullptr;
HHOOK hook = 0;

constexpr UINT kTranslateAccelerator = 3017;

// The module's own window procedure. Windows are bound to it rather than to the export
// WINDOW_PROC: another module's copy of the framework exports that name too, and a reference to
// an exported name may be bound to the other copy, whose windows map knows none of ours.
LRESULT CALLBACK ModuleWindowProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
  QVWindow* object = QVWindow::FromWindow(window);
  if (!object) return DefMDIChildProc(window, msg, wParam, lParam);
  return object->WindowProc(window, msg, wParam, lParam);
}
constexpr int kLine = 10;

RECT ClientRectOf(HWND window) {
  RECT r{0, 0, 0, 0};
  if (window) GetClientRect(window, &r);
  return r;
}
}  // namespace

QVWindow* QVWindow::FromWindow(HWND window) {
  auto it = WindowMap().find(window);
  return it == WindowMap().end() ? nullptr : it->second;
}

LRESULT CALLBACK QVWindow::CreationHook(int code, WPARAM wParam, LPARAM lParam) {
  auto* cwp = reinterpret_cast<CWPSTRUCT*>(lParam);
  if (code >= 0 && pending && cwp && (cwp->message == WM_GETMINMAXINFO || cwp->message == WM_NCCREATE)) {
    QVWindow* object = std::exchange(pending, nullptr);
    SetWindowLong(cwp->hwnd, GWL_WNDPROC, reinterpret_cast<intptr_t>(&ModuleWindowProc));
    if (DWORD map = GetInstanceOfClass("HWND Map", 0)) {
      object->Send(map, om::hwndmap::OM_HWNDMAP_ADD_ID, cwp->hwnd, object->ObjectId());
      object->Send(map, om::hwndmap::OM_HWNDMAP_ADD_POINTER, cwp->hwnd, reinterpret_cast<LPARAM>(object));
    }
    WindowMap()[cwp->hwnd] = object;
    object->hwnd_ = cwp->hwnd;
  }
  return CallNextHookEx(hook, code, wParam, lParam);
}

LRESULT CALLBACK SENDMESSAGEHOOK(int code, WPARAM wParam, LPARAM lParam) {
  return QVWindow::CreationHook(code, wParam, lParam);
}

LRESULT CALLBACK WINDOW_PROC(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
  return ModuleWindowProc(window, msg, wParam, lParam);
}

HWND QVWindow::OpenWindow(BOOL useSavedStyle, DWORD style, const SIZE* size) {
  SendToHost(om::host::OM_HOST_BEGIN_BUSY);
  if (IsWindow(hwnd_)) {
    if (IsIconic(hwnd_)) SendMessage(mdiClient_, WM_MDIRESTORE, hwnd_, 0);
    else SendMessage(mdiClient_, WM_MDIACTIVATE, hwnd_, 0);
  } else if (!pending && mdiClient_) {
    // A creation nested inside another's binding would bind the wrong window: it is refused.
    const auto className = reinterpret_cast<LPCSTR>(SendToHost(om::host::OM_HOST_GET_CHILD_CLASS));
    if (!IsNullObjectId(className)) {
      const HWND active = static_cast<HWND>(SendMessage(mdiClient_, WM_MDIGETACTIVE, 0, 0));
      if (active && IsZoomed(active)) SendMessage(mdiClient_, WM_MDIRESTORE, active, 0);
      if (!useSavedStyle || !style_) style_ = style;
      const DWORD chosen = (useSavedStyle ? style_ : style) & ~WS_MAXIMIZE;
      MDICREATESTRUCT mcs{className,
                          name_.c_str(),
                          static_cast<HINSTANCE>(GetModuleHandle(nullptr)),
                          rect_.left,
                          rect_.top,
                          size ? size->cx : rect_.right - rect_.left,
                          size ? size->cy : rect_.bottom - rect_.top,
                          static_cast<LONG>(chosen),
                          0};
      pending = this;
      hook = SetWindowsHookEx(WH_CALLWNDPROC, &QVWindow::CreationHook, 0, GetCurrentTask());
      const auto made = static_cast<HWND>(SendMessage(mdiClient_, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&mcs)));
      UnhookWindowsHookEx(hook);
      hook = 0;
      pending = nullptr;
      if (made && made == hwnd_) {
        SetScrollRanges();
        EnableHostCommands(TRUE);
        if (arrangePending_) Arrange();
      } else if (made) {
        DestroyWindow(made);  // a window the hook did not bind belongs to no object
      }
    }
  }
  SendToHost(om::host::OM_HOST_END_BUSY);
  return IsWindow(hwnd_) ? hwnd_ : 0;
}

LRESULT QVWindow::DefaultProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
  return DefMDIChildProc(window, msg, wParam, lParam);
}

void QVWindow::PrepareDC(HDC dc) {
  if (HPALETTE palette = static_cast<HPALETTE>(SendToHost(om::host::OM_HOST_GET_PALETTE))) {
    SelectPalette(dc, palette, FALSE);
    RealizePalette(dc);
  }
  SetBkMode(dc, OPAQUE);
}

void QVWindow::RestoreDC(HDC dc) { SetBkMode(dc, TRANSPARENT); }

LRESULT QVWindow::OnDraw(HDC) { return 0; }

void QVWindow::SetScrollRanges() {
  if (!hwnd_ || IsIconic(hwnd_)) return;
  const RECT client = ClientRectOf(hwnd_);
  const int rangeX = std::max(0, static_cast<int>(content_.right) - static_cast<int>(client.right));
  const int rangeY = std::max(0, static_cast<int>(content_.bottom) - static_cast<int>(client.bottom));
  SetScrollRange(hwnd_, SB_HORZ, 0, rangeX, TRUE);
  SetScrollRange(hwnd_, SB_VERT, 0, rangeY, TRUE);
  // A range that shrank takes the origin with it.
  const POINT inside{std::min<LONG>(scroll_.x, rangeX), std::min<LONG>(scroll_.y, rangeY)};
  if (inside.x != scroll_.x || inside.y != scroll_.y) ScrollTo(inside);
  SetScrollPos(hwnd_, SB_HORZ, scroll_.x, TRUE);
  SetScrollPos(hwnd_, SB_VERT, scroll_.y, TRUE);
}

void QVWindow::ScrollTo(POINT origin) {
  const RECT client = ClientRectOf(hwnd_);
  const LONG rangeX = std::max<LONG>(0, content_.right - client.right);
  const LONG rangeY = std::max<LONG>(0, content_.bottom - client.bottom);
  origin.x = std::clamp<LONG>(origin.x, 0, hwnd_ ? rangeX : origin.x);
  origin.y = std::clamp<LONG>(origin.y, 0, hwnd_ ? rangeY : origin.y);
  const int dx = origin.x - scroll_.x, dy = origin.y - scroll_.y;
  if (!dx && !dy) return;
  scroll_ = origin;
  if (!hwnd_) return;
  ScrollWindow(hwnd_, -dx, -dy, nullptr, nullptr);
  SetScrollPos(hwnd_, SB_HORZ, scroll_.x, TRUE);
  SetScrollPos(hwnd_, SB_VERT, scroll_.y, TRUE);
  UpdateWindow(hwnd_);
}

void QVWindow::ScrollBy(int dx, int dy) { ScrollTo(POINT{scroll_.x + dx, scroll_.y + dy}); }

void QVWindow::OnScroll(int bar, WORD code, int thumb) {
  const RECT client = ClientRectOf(hwnd_);
  const bool vertical = bar == SB_VERT;
  const int page = (vertical ? client.bottom : client.right) / 2;
  const int toEnd = 0x7FFF;
  int step = 0;
  switch (code) {
    case SB_LINEUP:
      step = -kLine;
      break;
    case SB_LINEDOWN:
      step = kLine;
      break;
    case SB_PAGEUP:
      step = -page;
      break;
    case SB_PAGEDOWN:
      step = page;
      break;
    case SB_TOP:
      step = -toEnd;
      break;
    case SB_BOTTOM:
      step = toEnd;
      break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
      step = thumb - (vertical ? scroll_.y : scroll_.x);
      break;
    case SB_ENDSCROLL:
      NotifyNavigator(2, TRUE);
      return;
    default:
      return;
  }
  vertical ? ScrollBy(0, step) : ScrollBy(step, 0);
}

void QVWindow::OnKeyDown(WPARAM key) {
  const bool control = GetKeyState(VK_CONTROL) < 0;
  switch (key) {
    case VK_PRIOR:
      OnScroll(SB_VERT, control ? SB_TOP : SB_PAGEUP, 0);
      break;
    case VK_NEXT:
      OnScroll(SB_VERT, control ? SB_BOTTOM : SB_PAGEDOWN, 0);
      break;
    case VK_UP:
      OnScroll(SB_VERT, SB_LINEUP, 0);
      break;
    case VK_DOWN:
      OnScroll(SB_VERT, SB_LINEDOWN, 0);
      break;
    case VK_LEFT:
      OnScroll(SB_HORZ, SB_LINEUP, 0);
      break;
    case VK_RIGHT:
      OnScroll(SB_HORZ, SB_LINEDOWN, 0);
      break;
    case VK_HOME:
      OnScroll(SB_HORZ, SB_TOP, 0);
      break;
    case VK_END:
      OnScroll(SB_HORZ, SB_BOTTOM, 0);
      break;
    case VK_TAB:
      if (!control) NotifyNavigator(7, TRUE);
      break;
    default:
      break;
  }
}

void QVWindow::OnLeftButton(POINT point) {
  const std::vector<Child> children = children_;
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    if (!Send(it->id, OM_HIT_TEST, objectId_, reinterpret_cast<LPARAM>(&point))) continue;
    SelectChild(it->id);
    RECT r{};
    Send(it->id, OM_GET_ICON_RECT, objectId_, reinterpret_cast<LPARAM>(&r));
    dragOffset_ = POINT{point.x + scroll_.x - r.left, point.y + scroll_.y - r.top};
    dragChild_ = it->id;
    dragStart_ = point;
    dragging_ = false;
    SetCapture(hwnd_);
    return;
  }
  SendToHost(om::host::OM_HOST_CLICK_OUTSIDE, 1);
}

// An icon dragged more than a few pixels moves when it is let go: inside its window to the new
// place, onto another window object into that window (dropped there, taken out here).
void QVWindow::OnDragMove(POINT point) {
  if (!dragging_ && (std::abs(point.x - dragStart_.x) > 3 || std::abs(point.y - dragStart_.y) > 3)) dragging_ = true;
}

void QVWindow::OnDragEnd(POINT point) {
  const DWORD child = std::exchange(dragChild_, 0);
  const bool moved = std::exchange(dragging_, false);
  if (GetCapture() == hwnd_) ReleaseCapture();
  if (!moved || !Exists(child)) return;
  POINT screen = point;
  ClientToScreen(hwnd_, &screen);
  DWORD target = 0;
  HWND targetWindow = 0;
  const DWORD map = GetInstanceOfClass("HWND Map", 0);
  for (HWND h = WindowFromPoint(screen); h && map && !target; h = GetParent(h)) {
    target = static_cast<DWORD>(Send(map, om::hwndmap::OM_HWNDMAP_GET_ID, h));
    targetWindow = h;
  }
  if (!target || target == objectId_) {
    RECT client = ClientRectOf(hwnd_);
    if (!PtInRect(&client, point)) return;
    POINT at{point.x + scroll_.x - dragOffset_.x, point.y + scroll_.y - dragOffset_.y};
    Send(child, OM_MOVE_ICON, objectId_, reinterpret_cast<LPARAM>(&at));
    Recompute();
    return;
  }
  if (target == child) return;
  POINT there = screen;
  ScreenToClient(targetWindow, &there);
  RECT r{};
  Send(child, OM_GET_ICON_RECT, objectId_, reinterpret_cast<LPARAM>(&r));
  RECT dropped{there.x - dragOffset_.x, there.y - dragOffset_.y, 0, 0};
  dropped.right = dropped.left + (r.right - r.left);
  dropped.bottom = dropped.top + (r.bottom - r.top);
  if (Send(target, OM_DROP, child, reinterpret_cast<LPARAM>(&dropped)) == 1) TakeOut(child);
}

void QVWindow::PaintIconic(HWND window) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(window, &ps);
  COLORREF color;
  if (highest_ >= 0 && SeverityColor(highest_, &color)) {
    RECT square{0, 0, 32, 32};
    HBRUSH brush = CreateSolidBrush(color);
    FillRect(dc, &square, brush);
    DeleteObject(brush);
  }
  if (icon_) DrawIcon(dc, 0, 0, icon_);
  EndPaint(window, &ps);
}

void QVWindow::OnPaint(HWND window) {
  if (Send(objectId_, OM_IS_ACTIVE)) {
    for (auto it = children_.rbegin(); it != children_.rend(); ++it)
      if (HPALETTE palette = static_cast<HPALETTE>(Send(it->id, OM_GET_ICON_PALETTE))) {
        HDC dc = GetDC(window);
        SelectPalette(dc, palette, FALSE);
        RealizePalette(dc);
        ReleaseDC(window, dc);
        break;
      }
  }
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(window, &ps);
  PrepareDC(dc);
  OnDraw(dc);
  RestoreDC(dc);
  EndPaint(window, &ps);
  if (SendToHost(om::host::OM_HOST_ANSWER_73) == 2) return;
  const std::vector<Child> children = children_;
  for (const Child& c : children) Send(c.id, OM_DRAW_ICON, objectId_);
}

// A window whose object is shown as an icon somewhere only closes its window; otherwise the
// object goes when it and the host agree.
void QVWindow::OnClose() {
  if (!placements_.empty()) {
    if (!IsIconic(hwnd_) && !IsZoomed(hwnd_)) {
      GetWindowRect(hwnd_, &rect_);
      POINT corner{rect_.left, rect_.top};
      ScreenToClient(mdiClient_, &corner);
      OffsetRect(&rect_, corner.x - rect_.left, corner.y - rect_.top);
    }
    style_ = static_cast<DWORD>(GetWindowLong(hwnd_, GWL_STYLE));
    SendMessage(mdiClient_, WM_MDIDESTROY, hwnd_, 0);
    return;
  }
  ++selfQueries_;
  const bool mayClose = Send(objectId_, om::object::OM_QUERY_CLOSE) == 1;
  --selfQueries_;
  if (mayClose && SendToHost(om::host::OM_HOST_MAY_CLOSE, objectId_) == 1) {
    Post(objectId_, om::object::OM_DESTROY);
    NotifyNavigator(5, TRUE);
  }
}

LRESULT QVWindow::WindowProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_DESTROY:
      SendToHost(om::host::OM_HOST_UNMERGE_MENU, menu_ ? static_cast<LPARAM>(menu_) : static_cast<LPARAM>(frame_));

      SendToHost(om::host::OM_HOST_WINDOW_GONE, window);
      EnableHostCommands(FALSE);
      break;
    case WM_NCDESTROY: {
      const LRESULT r = DefaultProc(window, msg, wParam, lParam);
      WindowMap().erase(window);
      if (DWORD map = GetInstanceOfClass("HWND Map", 0)) Send(map, om::hwndmap::OM_HWNDMAP_REMOVE, window);
      if (hwnd_ == window) hwnd_ = 0;
      return r;
    }
    case WM_SIZE: {
      const LRESULT r = DefaultProc(window, msg, wParam, lParam);
      SetScrollRanges();
      NotifyNavigator(3, TRUE);
      if (arrangePending_ && wParam != SIZE_MINIMIZED) Arrange();
      return r;
    }
    case WM_PAINT:
      IsIconic(window) ? PaintIconic(window) : OnPaint(window);
      return 0;
    case WM_ERASEBKGND: {
      RECT r = ClientRectOf(window);
      HBRUSH brush = CreateSolidBrush(GetSysColor(COLOR_WINDOW));
      FillRect(static_cast<HDC>(wParam), &r, brush);
      DeleteObject(brush);
      return 1;
    }
    case WM_CLOSE:
      OnClose();
      return 0;
    case WM_SYSCOMMAND:
      if (helpObjectId_ && Send(helpObjectId_, 44, wParam) == 1) return 0;
      if ((wParam & 0xFFF0) == SC_MAXIMIZE && !IsIconic(window)) {
        GetWindowRect(window, &rect_);
        POINT corner{rect_.left, rect_.top};
        ScreenToClient(mdiClient_, &corner);
        OffsetRect(&rect_, corner.x - rect_.left, corner.y - rect_.top);
      }
      break;
    case WM_QUERYDRAGICON:
      return icon_;
    case WM_KEYDOWN:
      OnKeyDown(wParam);
      return 0;
    case WM_HSCROLL:
    case WM_VSCROLL:
      OnScroll(msg == WM_VSCROLL ? SB_VERT : SB_HORZ, static_cast<WORD>(wParam), static_cast<SHORT>(LOWORD(lParam)));
      return 0;
    case WM_MENUSELECT:
      SendToHost(om::host::OM_HOST_MENU_SELECT, wParam, lParam);
      break;
    case WM_LBUTTONDOWN: {
      const LRESULT r = DefaultProc(window, msg, wParam, lParam);
      SetFocus(window);
      OnLeftButton(POINT{static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))});
      return r;
    }
    case WM_MOUSEMOVE:
      if (dragChild_) OnDragMove(POINT{static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))});
      break;
    case WM_LBUTTONUP:
      if (dragChild_) OnDragEnd(POINT{static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))});
      break;
    case WM_LBUTTONDBLCLK:
      if (current_ && Send(current_, OM_MAY_OPEN, objectId_)) Post(current_, OM_OPEN);
      return 0;
    case WM_MDIACTIVATE: {
      const LRESULT r = DefaultProc(window, msg, wParam, lParam);
      if (current_) Send(current_, OM_REPAINT_ICON, objectId_);
      const LPARAM menu = menu_ ? static_cast<LPARAM>(menu_) : static_cast<LPARAM>(frame_);
      if (wParam) {
        SendToHost(om::host::OM_HOST_MERGE_MENU, menu);
        SendToHost(om::host::OM_HOST_DRAW_MENU_BAR);
      } else {
        SendToHost(om::host::OM_HOST_UNMERGE_MENU, menu);
      }
      return r;
    }
    case kTranslateAccelerator:
      return accelerators_ && lParam ? TranslateAccelerator(window, accelerators_, reinterpret_cast<MSG*>(lParam)) : 0;
    default:
      break;
  }
  return DefaultProc(window, msg, wParam, lParam);
}
