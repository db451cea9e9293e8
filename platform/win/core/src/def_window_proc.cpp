// DefWindowProc: the default answers of a window, without drawing (GDI answers WM_ERASEBKGND through
// its paint hooks).
#include <cstring>

#include "copy_text.h"
#include "session_impl.h"
#include "window_geometry.h"

namespace win {
// Messages a window procedure leaves unanswered come in through DefWindowProc, which passes them
// to the one hook shared by all windows or, with none set, to BaseDefWindowProc. That function
// looks the window up in the session and answers by message. Several answers send further
// messages, so window code can run again before they return: SC_CLOSE sends WM_CLOSE, whose
// default destroys the window.
bool EraseWithClassBrush(HWND hwnd, HDC hdc);
}

using win::TheSession;

namespace win {
namespace {
DefWindowProcHook& UserHook() {
  static DefWindowProcHook hook;
  return hook;
}
}  // namespace

void SetDefWindowProcHook(DefWindowProcHook hook) { UserHook() = std::move(hook); }

LRESULT BaseDefWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto* s = TheSession();
  win::Window* w = s ? s->Win(hwnd) : nullptr;
  if (!w) return 0;
  switch (msg) {
    case WM_NCCREATE: {
      auto* cs = reinterpret_cast<CREATESTRUCT*>(lParam);
      // A value up to 0xFFFF is an integer id in the form MAKEINTRESOURCE gives, not an address,
      // so reading it as text would fault.
      if (cs && cs->lpszName && reinterpret_cast<uintptr_t>(cs->lpszName) > 0xFFFF) w->text = cs->lpszName;
      return TRUE;
    }
    case WM_NCCALCSIZE: {
      RECT* r = reinterpret_cast<RECT*>(lParam);
      if (!r) return 0;
      // The rectangle shrinks in place from window to client area: left 100 and right 300 with
      // side insets of 4 become 104 and 296.
      RECT in = win::FrameInsets(w->style);
      r->left += in.left;
      r->top += in.top;
      r->right -= in.right;
      r->bottom -= in.bottom;
      return 0;
    }
    case WM_SETTEXT:
      w->text = lParam ? reinterpret_cast<LPCSTR>(lParam) : "";
      return TRUE;
    case WM_GETTEXT:
      return win::CopyText(w->text, reinterpret_cast<LPSTR>(lParam), static_cast<int>(wParam));
    case WM_GETTEXTLENGTH:
      return static_cast<LRESULT>(w->text.size());
    case WM_CLOSE:
      DestroyWindow(hwnd);
      return 0;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      BeginPaint(hwnd, &ps);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_ERASEBKGND:
    case WM_ICONERASEBKGND:
      return win::EraseWithClassBrush(hwnd, static_cast<HDC>(wParam)) ? 1 : 0;
    case WM_WINDOWPOSCHANGED: {
      auto* pos = reinterpret_cast<WINDOWPOS*>(lParam);
      if (!pos) return 0;
      if (!(pos->flags & SWP_NOMOVE)) SendMessage(hwnd, WM_MOVE, 0, MAKELPARAM(w->client.left, w->client.top));
      // The WM_MOVE handler may have destroyed the window, so w is looked up again before its
      // style and client area are read.
      if (!(w = s->Win(hwnd))) return 0;
      if (!(pos->flags & SWP_NOSIZE)) {
        WPARAM kind = (w->style & WS_MINIMIZE) ? SIZE_MINIMIZED : (w->style & WS_MAXIMIZE) ? SIZE_MAXIMIZED
                                                                                              : SIZE_RESTORED;
        SendMessage(hwnd, WM_SIZE, kind, MAKELPARAM(win::Width(w->client), win::Height(w->client)));
      }
      return 0;
    }
    case WM_ACTIVATE:
      if (LOWORD(wParam) != WA_INACTIVE && !HIWORD(lParam) && !IsIconic(hwnd)) SetFocus(hwnd);
      return 0;
    case WM_NCACTIVATE:
    case WM_QUERYOPEN:
    case WM_QUERYENDSESSION:
      return TRUE;
    case WM_MOUSEACTIVATE:
      // A child asks its parent first, so that an MDI child hears of a click in any of its windows.
      if ((w->style & WS_CHILD) && w->parent) {
        // A parent that also defaults asks its own parent in turn; a zero answer falls through to
        // MA_ACTIVATE.
        if (const LRESULT parent = SendMessage(w->parent, WM_MOUSEACTIVATE, wParam, lParam)) return parent;
      }
      return MA_ACTIVATE;
    case WM_NCHITTEST:
      return HTCLIENT;
    case WM_SYSCOMMAND:
      // The low four bits are not part of the command: 0xF063 masks to 0xF060, SC_CLOSE.
      switch (wParam & 0xFFF0) {
        case SC_CLOSE: SendMessage(hwnd, WM_CLOSE, 0, 0); break;
        case SC_MINIMIZE: ShowWindow(hwnd, SW_MINIMIZE); break;
        case SC_MAXIMIZE: ShowWindow(hwnd, SW_SHOWMAXIMIZED); break;
        case SC_RESTORE: ShowWindow(hwnd, SW_RESTORE); break;
        default: break;
      }
      return 0;
    case WM_SYSKEYDOWN:
      // 0x2000 in the high word is bit 29 of lParam, set while Alt is down. Posting lets the key
      // message finish before the close begins.
      if (wParam == VK_F4 && (HIWORD(lParam) & 0x2000)) PostMessage(hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
      return 0;
    case WM_QUERYDRAGICON:
      return w->cls->icon;
    default:
      return 0;
  }
}

}  // namespace win

LRESULT DefWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  // The hook must fall back to BaseDefWindowProc; calling DefWindowProc would lead straight back
  // here without end.
  if (auto& hook = win::UserHook()) return hook(hwnd, msg, wParam, lParam);
  return win::BaseDefWindowProc(hwnd, msg, wParam, lParam);
}
