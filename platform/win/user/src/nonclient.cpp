// USER's half of DefWindowProc, in front of the session core's (which keeps text, the plain
// messages and ShowWindow's states): the non-client area (its size with the menu bar, painting,
// activation colours, hit testing, clicks and double clicks on it), the system commands that move,
// size, scroll by the window's own scroll bars and open menus, the Alt and F10 keys and Alt+letter for the menu bar, WM_SETCURSOR, and icons
// drawn from their class icon with a title beneath. Loading the library puts it in place.
#include <algorithm>

#include "frame_layout.h"
#include "frame_paint.h"
#include "icon_title.h"
#include "menu_tracking.h"
#include "scroll_bars.h"
#include "win_controls.h"
#include "win_session.h"
#include "window_tracking.h"

namespace win::user {
namespace {

DWORD StyleOf(HWND h) { return static_cast<DWORD>(GetWindowLong(h, GWL_STYLE)); }

HWND TopLevelOf(HWND h) {
  while (StyleOf(h) & WS_CHILD) {
    const HWND parent = GetParent(h);
    if (!parent) break;
    h = parent;
  }
  return h;
}

// Alt pressed and released with no other key between opens the menu bar.
bool& AltAlone() {
  static bool alone = false;
  return alone;
}

POINT ScreenPoint(LPARAM lParam) { return POINT{static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))}; }

int HitTest(HWND h, LPARAM lParam) {
  RECT w;
  GetWindowRect(h, &w);
  const POINT p = ScreenPoint(lParam);
  return HitTestLayout(LayoutOf(h), POINT{p.x - w.left, p.y - w.top}, IsIconic(h));
}

bool IsButtonDown(UINT msg) {
  return msg == WM_LBUTTONDOWN || msg == WM_RBUTTONDOWN || msg == WM_MBUTTONDOWN || msg == WM_LBUTTONDBLCLK ||
         msg == WM_RBUTTONDBLCLK || msg == WM_MBUTTONDBLCLK;
}

LRESULT SetCursorDefault(HWND h, WPARAM wParam, LPARAM lParam) {
  const int hit = static_cast<SHORT>(LOWORD(lParam));
  // The parent decides first, except over a child's sizing border.
  if ((StyleOf(h) & WS_CHILD) && (hit < HTSIZEFIRST || hit > HTSIZELAST)) {
    const HWND parent = GetParent(h);
    if (parent && SendMessage(parent, WM_SETCURSOR, wParam, lParam)) return TRUE;
  }
  LPCSTR shape = IDC_ARROW;
  switch (hit) {
    case HTERROR:
      if (IsButtonDown(HIWORD(lParam))) MessageBeep(0);
      return FALSE;
    case HTCLIENT: {
      const HCURSOR own = GetClassWord(static_cast<HWND>(wParam), GCW_HCURSOR);
      if (!own) return FALSE;
      SetCursor(own);
      return TRUE;
    }
    case HTLEFT:
    case HTRIGHT: shape = IDC_SIZEWE; break;
    case HTTOP:
    case HTBOTTOM: shape = IDC_SIZENS; break;
    case HTTOPLEFT:
    case HTBOTTOMRIGHT: shape = IDC_SIZENWSE; break;
    case HTTOPRIGHT:
    case HTBOTTOMLEFT: shape = IDC_SIZENESW; break;
    default: break;
  }
  SetCursor(LoadCursor(0, shape));
  return TRUE;
}

void NcButtonDown(HWND h, int hit, LPARAM lParam) {
  switch (hit) {
    case HTCAPTION:
      SendMessage(h, WM_SYSCOMMAND, SC_MOVE | HTCAPTION, lParam);
      break;
    case HTSYSMENU:
      SendMessage(h, WM_SYSCOMMAND, SC_MOUSEMENU | HTSYSMENU, lParam);
      break;
    case HTMENU:
      SendMessage(h, WM_SYSCOMMAND, SC_MOUSEMENU, lParam);
      break;
    case HTVSCROLL:
      SendMessage(h, WM_SYSCOMMAND, SC_VSCROLL | HTVSCROLL, lParam);
      break;
    case HTHSCROLL:
      SendMessage(h, WM_SYSCOMMAND, SC_HSCROLL | HTHSCROLL, lParam);
      break;
    case HTMINBUTTON:
    case HTMAXBUTTON:
      if (TrackCaptionButton(h, hit) && IsWindow(h))
        SendMessage(h, WM_SYSCOMMAND, hit == HTMINBUTTON ? SC_MINIMIZE : IsZoomed(h) ? SC_RESTORE : SC_MAXIMIZE, lParam);
      break;
    default:
      if (hit >= HTSIZEFIRST && hit <= HTSIZELAST)
        SendMessage(h, WM_SYSCOMMAND, SC_SIZE + static_cast<WPARAM>(hit - HTLEFT + 1), lParam);
      break;
  }
}

void NcDoubleClick(HWND h, int hit, LPARAM lParam) {
  const DWORD style = StyleOf(h);
  if (hit == HTCAPTION && (style & WS_MINIMIZE)) {
    SendMessage(h, WM_SYSCOMMAND, SC_RESTORE, lParam);
  } else if (hit == HTCAPTION && (style & WS_MAXIMIZEBOX)) {
    SendMessage(h, WM_SYSCOMMAND, (style & WS_MAXIMIZE) ? SC_RESTORE : SC_MAXIMIZE, lParam);
  } else if (hit == HTSYSMENU) {
    SendMessage(h, WM_SYSCOMMAND, SC_CLOSE, lParam);
  } else if (hit == HTMINBUTTON || hit == HTMAXBUTTON) {
    NcButtonDown(h, hit, lParam);  // the second press of a double click is a press like the first
  }
}

// Alt+letter goes to the top-level window's menu bar; Alt+'-' to the system menu of the nearest
// child window that has one (an MDI child), as Alt+Space does for the top-level window.
void SysChar(HWND h, WPARAM ch) {
  if (ch == '\r' || ch == 27) return;
  HWND target = TopLevelOf(h);
  LPARAM key = static_cast<LPARAM>(ch);
  if (ch == '-')
    for (HWND c = h; c && (StyleOf(c) & WS_CHILD); c = GetParent(c))
      if (StyleOf(c) & WS_SYSMENU) {
        target = c;
        key = ' ';
        break;
      }
  SendMessage(target, WM_SYSCOMMAND, SC_KEYMENU, key);
}

// What lies behind an icon: the desktop's colour, or the parent's class brush (a COLOR_ value + 1 names
// a system colour; a parent without one shows the application workspace).
void EraseBehindIcon(HWND h, HDC hdc) {
  RECT r;
  GetClientRect(h, &r);
  const HBRUSH parentBrush = (StyleOf(h) & WS_CHILD) ? GetClassWord(GetParent(h), GCW_HBRBACKGROUND) : 0;
  if (parentBrush > COLOR_ENDCOLORS + 1) {
    FillRect(hdc, &r, parentBrush);
    return;
  }
  const int colour = !(StyleOf(h) & WS_CHILD) ? COLOR_BACKGROUND : parentBrush ? parentBrush - 1 : COLOR_APPWORKSPACE;
  HBRUSH b = CreateSolidBrush(GetSysColor(colour));
  FillRect(hdc, &r, b);
  DeleteObject(b);
}

void PaintIcon(HWND h) {
  PAINTSTRUCT ps;
  HDC hdc = BeginPaint(h, &ps);
  if (hdc) DrawIcon(hdc, 0, 0, GetClassWord(h, GCW_HICON));
  EndPaint(h, &ps);
}

LRESULT UserDefWindowProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_NCCREATE: {
      const LRESULT r = BaseDefWindowProc(h, msg, wParam, lParam);
      if (const auto* cs = reinterpret_cast<const CREATESTRUCT*>(lParam); r && cs) {
        if (cs->hMenu) AttachMenuBar(h, cs->hMenu);
        else LoadClassMenuBar(h);
      }
      return r;
    }
    case WM_NCCALCSIZE: {
      auto* r = reinterpret_cast<RECT*>(lParam);
      if (!r) return 0;
      const FrameLayout l = LayoutFrame(StyleOf(h), MenuBarOf(h), r->right - r->left, r->bottom - r->top);
      const POINT origin{r->left, r->top};
      *r = l.client;
      OffsetRect(r, origin.x, origin.y);
      return 0;
    }
    case WM_NCHITTEST:
      return HitTest(h, lParam);
    case WM_NCPAINT:
      if (IsWindowVisible(h)) PaintFrame(h);
      return 0;
    case WM_NCACTIVATE:
      SetFrameActive(h, wParam != 0);
      if (IsIconic(h)) RedrawIconTitle(h);
      else if (IsWindowVisible(h)) PaintFrame(h);
      return TRUE;
    case WM_NCLBUTTONDOWN:
      NcButtonDown(h, static_cast<int>(wParam), lParam);
      return 0;
    case WM_NCLBUTTONDBLCLK:
      NcDoubleClick(h, static_cast<int>(wParam), lParam);
      return 0;
    case WM_SETCURSOR:
      return SetCursorDefault(h, wParam, lParam);
    case WM_SYSCOMMAND:
      switch (wParam & 0xFFF0) {
        case SC_MOVE:
        case SC_SIZE: {
          const bool iconClick = (wParam & 0x000F) == HTCAPTION && IsIconic(h);
          const LONG pressTime = GetMessageTime();  // the press that sent SC_MOVE
          // An icon clicked without being moved shows its system menu.
          if (!TrackMoveSize(h, wParam, ScreenPoint(lParam)) && iconClick && IsWindow(h) && IsIconic(h))
            TrackIconMenu(h, pressTime, ScreenPoint(lParam));
          return 0;
        }
        case SC_MOUSEMENU:
        case SC_KEYMENU:
          TrackMenuBar(h, static_cast<UINT>(wParam & 0xFFF0), lParam);
          return 0;
        case SC_VSCROLL:
        case SC_HSCROLL:
          TrackWindowScrollBar(h, (wParam & 0xFFF0) == SC_VSCROLL ? SB_VERT : SB_HORZ, ScreenPoint(lParam));
          return 0;
        default:
          return BaseDefWindowProc(h, msg, wParam, lParam);
      }
    case WM_KEYDOWN:
      AltAlone() = false;
      return 0;
    case WM_SYSKEYDOWN:
      if (wParam == VK_MENU) {
        if (!(HIWORD(lParam) & 0x4000)) AltAlone() = true;  // not a repeat
      } else {
        AltAlone() = false;
      }
      return BaseDefWindowProc(h, msg, wParam, lParam);
    case WM_SYSKEYUP:
      if ((wParam == VK_MENU && AltAlone()) || wParam == VK_F10) {
        AltAlone() = false;
        SendMessage(TopLevelOf(h), WM_SYSCOMMAND, SC_KEYMENU, 0);
      }
      return 0;
    case WM_SYSCHAR:
      AltAlone() = false;
      SysChar(h, wParam);
      return 0;
    case WM_SETTEXT: {
      const LRESULT r = BaseDefWindowProc(h, msg, wParam, lParam);
      if (IsIconic(h)) SyncIconTitle(h);
      else if ((StyleOf(h) & WS_CAPTION) == WS_CAPTION && IsWindowVisible(h)) PaintFrame(h);
      return r;
    }
    case WM_PAINTICON:
      PaintIcon(h);
      return 0;
    case WM_ICONERASEBKGND:
      if (wParam) EraseBehindIcon(h, static_cast<HDC>(wParam));
      return 1;
    case WM_WINDOWPOSCHANGED: {
      const LRESULT r = BaseDefWindowProc(h, msg, wParam, lParam);
      if (IsWindow(h)) SyncIconTitle(h);
      return r;
    }
    case WM_NCDESTROY:
      DestroyIconTitle(h);
      ForgetScrollBars(h);
      ForgetSystemMenu(h);
      ForgetMenuBar(h);
      return BaseDefWindowProc(h, msg, wParam, lParam);
    default:
      return BaseDefWindowProc(h, msg, wParam, lParam);
  }
}

// Loading the library puts USER's DefWindowProc in front of the core's. A program that does not link
// USER (PORTKEP2 in a test program) unloads it with the last module that needed it: the hook goes back
// then, so that neither DefWindowProc nor the hook's destructor at exit calls into code that is gone.
struct Installation {
  Installation() { SetDefWindowProcHook(UserDefWindowProc); }
  ~Installation() { SetDefWindowProcHook(nullptr); }
};
const Installation installation;

}  // namespace
}  // namespace win::user
