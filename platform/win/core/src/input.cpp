// Keyboard and mouse state fed by the session's input, TranslateMessage, and MessageBeep.
#include <cctype>
#include <cstdlib>

#include "gdi_hooks.h"
#include "input.h"
#include "session_impl.h"
#include "window_geometry.h"

namespace win {

namespace {
std::shared_ptr<SoundBackend>& Player() {
  static std::shared_ptr<SoundBackend> player;
  return player;
}

bool Down(const BYTE* keys, int vk) { return (keys[vk & 0xFF] & 0x80) != 0; }

// Key data of lParam: repeat count 1, no scan code, the context (Alt) and transition bits.
LPARAM KeyData(bool up, bool alt) {
  DWORD flags = 1;
  if (alt) flags |= 0x20000000u;
  if (up) flags |= 0xC0000000u;
  return static_cast<LPARAM>(static_cast<LONG>(flags));
}
}  // namespace

void SetSoundBackend(std::shared_ptr<SoundBackend> backend) { Player() = std::move(backend); }
std::shared_ptr<SoundBackend> GetSoundBackend() { return Player(); }

void InjectKey(int vk, bool down) {
  auto* s = TheSession();
  BYTE& k = s->asyncKeys[vk & 0xFF];
  if (down) {
    if (!(k & 0x80)) k |= 0x01;  // pressed since the last GetAsyncKeyState
    k |= 0x80;
  } else {
    k &= 0x7F;
  }
  HWND target = s->focus ? s->focus : s->active;
  Window* w = s->Win(target);
  if (!w) return;
  bool alt = Down(s->asyncKeys, VK_MENU);
  // Alt (its release too) and F10 are system keys, which DefWindowProc turns into the menu bar.
  bool sys = (alt || vk == VK_MENU || vk == VK_F10) && !Down(s->asyncKeys, VK_CONTROL);
  UINT msg = down ? (sys ? WM_SYSKEYDOWN : WM_KEYDOWN) : (sys ? WM_SYSKEYUP : WM_KEYUP);
  s->Post(w->task, target, msg, static_cast<WPARAM>(vk), KeyData(!down, alt));
}

void InjectMouse(UINT msg, int x, int y) {
  auto* s = TheSession();
  s->cursor = POINT{x, y};
  struct Button {
    UINT down;
    int vk;
  };
  for (Button b : {Button{WM_LBUTTONDOWN, VK_LBUTTON}, Button{WM_RBUTTONDOWN, VK_RBUTTON}, Button{WM_MBUTTONDOWN, VK_MBUTTON}}) {
    // The button messages run down, up, double click.
    if (msg == b.down || msg == b.down + 2) s->asyncKeys[b.vk] |= 0x81;
    if (msg == b.down + 1) s->asyncKeys[b.vk] &= 0x7F;
  }
  HWND target = s->capture ? s->capture : WindowFromPoint(POINT{x, y});
  Window* w = s->Win(target);
  if (!w) return;
  if (!s->capture && (w->style & WS_DISABLED)) return;
  bool dblclk = msg == WM_LBUTTONDBLCLK || msg == WM_RBUTTONDBLCLK || msg == WM_MBUTTONDBLCLK;
  // Without the capture the window is asked where the pointer is (WM_NCHITTEST) and sets the cursor
  // (WM_SETCURSOR); outside its client area the message is the non-client one, in screen coordinates.
  const bool press = msg == WM_LBUTTONDOWN || msg == WM_RBUTTONDOWN || msg == WM_MBUTTONDOWN || dblclk;
  LRESULT hit = HTCLIENT;
  if (!s->capture) {
    hit = SendMessage(target, WM_NCHITTEST, 0, MAKELPARAM(x, y));
    if (!(w = s->Win(target))) return;
    // A press in a window other than the active one asks it (and through DefWindowProc its parents)
    // whether to activate and whether the press still goes through.
    LRESULT activate = MA_ACTIVATE;
    if (press && target != s->active) {
      activate = SendMessage(target, WM_MOUSEACTIVATE, TopLevelOf(target), MAKELPARAM(static_cast<WORD>(hit), msg));
      if (!(w = s->Win(target))) return;
    }
    if (press && activate != MA_NOACTIVATE && activate != MA_NOACTIVATEANDEAT) {
      HWND top = TopLevelOf(target);
      if (top != s->active) SetActiveWindow(top);
      if (!(w = s->Win(target))) return;
    }
    SendMessage(target, WM_SETCURSOR, target, MAKELPARAM(static_cast<WORD>(hit), msg));
    if (!(w = s->Win(target))) return;
    if (press && (activate == MA_ACTIVATEANDEAT || activate == MA_NOACTIVATEANDEAT)) return;
  }
  if (hit != HTCLIENT) {
    s->Post(w->task, target, msg - WM_MOUSEMOVE + WM_NCMOUSEMOVE, static_cast<WPARAM>(hit), MAKELPARAM(x, y));
    return;
  }
  // The display reports every second click as a double click: non-client ones always arrive, client
  // ones only for classes that ask for them.
  if (dblclk && !(w->cls->style & CS_DBLCLKS)) msg -= 2;
  POINT pt{x, y};
  ScreenToClient(target, &pt);
  WPARAM keys = 0;
  if (Down(s->asyncKeys, VK_LBUTTON)) keys |= MK_LBUTTON;
  if (Down(s->asyncKeys, VK_RBUTTON)) keys |= MK_RBUTTON;
  if (Down(s->asyncKeys, VK_MBUTTON)) keys |= MK_MBUTTON;
  if (Down(s->asyncKeys, VK_SHIFT)) keys |= MK_SHIFT;
  if (Down(s->asyncKeys, VK_CONTROL)) keys |= MK_CONTROL;
  if (s->capture && (msg == WM_LBUTTONDOWN || msg == WM_RBUTTONDOWN || msg == WM_MBUTTONDOWN)) {
    HWND top = TopLevelOf(target);
    if (top != s->active) SetActiveWindow(top);
  }
  s->Post(w->task, target, msg, keys, MAKELPARAM(pt.x, pt.y));
}

void InjectWheel(int delta, int x, int y) {
  // Windows 3.1 has no wheel message: each notch is a line of the vertical scroll bar of the window
  // under the cursor (or of its nearest ancestor with one), as a click on the bar's arrow would give.
  constexpr WPARAM kLineUp = 0, kLineDown = 1, kEndScroll = 8;  // SB_LINEUP, SB_LINEDOWN, SB_ENDSCROLL
  constexpr int kNotch = 120;
  auto* s = TheSession();
  s->cursor = POINT{x, y};
  s->wheelRest += delta;
  int notches = s->wheelRest / kNotch;
  s->wheelRest -= notches * kNotch;
  HWND under = WindowFromPoint(POINT{x, y});
  Window* w = s->Win(under);
  if (!notches || !w || (w->style & WS_DISABLED)) return;
  for (Window* a = w; a; a = a->parent ? s->Win(a->parent) : nullptr)
    if (a->style & WS_VSCROLL) {
      w = a;
      break;
    }
  WPARAM code = notches > 0 ? kLineUp : kLineDown;
  for (int i = 0; i < std::abs(notches); ++i) s->Post(w->task, w->hwnd, WM_VSCROLL, code, 0);
  s->Post(w->task, w->hwnd, WM_VSCROLL, kEndScroll, 0);
}

}  // namespace win

using win::TheSession;

SHORT GetKeyState(int vk) {
  auto* s = TheSession();
  if (!s) return 0;
  BYTE k = s->current->keyState[vk & 0xFF];
  return static_cast<SHORT>(((k & 0x80) ? 0x8000 : 0) | (k & 0x01));
}

SHORT GetAsyncKeyState(int vk) {
  auto* s = TheSession();
  if (!s) return 0;
  BYTE& k = s->asyncKeys[vk & 0xFF];
  SHORT r = static_cast<SHORT>(((k & 0x80) ? 0x8000 : 0) | (k & 0x01));
  k &= 0xFE;
  return r;
}

void GetCursorPos(LPPOINT pt) {
  auto* s = TheSession();
  if (pt) *pt = s ? s->cursor : POINT{};
}

void SetCursorPos(int x, int y) {
  auto* s = TheSession();
  if (!s) return;
  s->cursor = POINT{std::clamp(x, 0, s->options.screenWidth - 1), std::clamp(y, 0, s->options.screenHeight - 1)};
}

void MessageBeep(UINT type) {
  auto* s = TheSession();
  if (!s) return;
  s->beeps.push_back(type);
  if (auto& p = win::Player()) p->Beep(type);
}

BOOL TranslateMessage(const MSG* msg) {
  auto* s = TheSession();
  if (!s || !msg || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN)) return FALSE;
  int vk = static_cast<int>(msg->wParam);
  const BYTE* keys = s->current->keyState;
  bool shift = (keys[VK_SHIFT] & 0x80) != 0;
  bool caps = (keys[VK_CAPITAL] & 0x01) != 0;
  bool ctrl = (keys[VK_CONTROL] & 0x80) != 0;
  int ch = -1;
  if (vk >= 'A' && vk <= 'Z') {
    ch = ctrl ? vk - 'A' + 1 : (shift != caps) ? vk : std::tolower(vk);
  } else if (vk >= '0' && vk <= '9') {
    static const char shifted[] = ")!@#$%^&*(";
    ch = shift ? shifted[vk - '0'] : vk;
  } else if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9) {
    ch = '0' + (vk - VK_NUMPAD0);
  } else {
    switch (vk) {
      case VK_SPACE: ch = ' '; break;
      case VK_RETURN: ch = '\r'; break;
      case VK_BACK: ch = 8; break;
      case VK_TAB: ch = '\t'; break;
      case VK_ESCAPE: ch = 27; break;
      case VK_DECIMAL: ch = '.'; break;
      case 0xBE: ch = shift ? '>' : '.'; break;
      case 0xBC: ch = shift ? '<' : ','; break;
      case 0xBD: ch = shift ? '_' : '-'; break;
      // The rest of the US keyboard's punctuation and the keypad's operators.
      case 0xBA: ch = shift ? ':' : ';'; break;
      case 0xBB: ch = shift ? '+' : '='; break;
      case 0xBF: ch = shift ? '?' : '/'; break;
      case 0xC0: ch = shift ? '~' : '`'; break;
      case 0xDB: ch = shift ? '{' : '['; break;
      case 0xDC: ch = shift ? '|' : '\\'; break;
      case 0xDD: ch = shift ? '}' : ']'; break;
      case 0xDE: ch = shift ? '"' : '\''; break;
      case VK_MULTIPLY: ch = '*'; break;
      case VK_ADD: ch = '+'; break;
      case VK_SUBTRACT: ch = '-'; break;
      case VK_DIVIDE: ch = '/'; break;
      default: break;
    }
  }
  if (ch < 0) return FALSE;
  win::Window* w = s->Win(msg->hwnd);
  if (!w) return FALSE;
  UINT charMsg = msg->message == WM_SYSKEYDOWN ? WM_SYSCHAR : WM_CHAR;
  s->current->queue.push_front(MSG{msg->hwnd, charMsg, static_cast<WPARAM>(ch), msg->lParam, msg->time, msg->pt});
  return TRUE;
}

UINT GetFreeSystemResources(UINT kind) {
  auto* s = TheSession();
  if (!s) return 100;
  // USER's figure is the free share of a 64 KB heap like Windows 3.1's, in which each live window
  // takes 96 bytes and each class 48 (so a few hundred windows exhaust it, as they did there); GDI's
  // comes from GDI; the system's is the smaller of the two, as on Windows.
  constexpr size_t kHeap = 0x10000, kWindow = 96, kClass = 48;
  const size_t used = std::min(kHeap, s->windows.Live() * kWindow + s->classes.Live() * kClass);
  UINT user = static_cast<UINT>((kHeap - used) * 100 / kHeap);
  auto& gdi = win::TheGdiHooks().freeResources;
  UINT gdiFree = gdi ? gdi() : 100;
  if (kind == GFSR_GDIRESOURCES) return gdiFree;
  if (kind == GFSR_USERRESOURCES) return user;
  return std::min(user, gdiFree);
}
