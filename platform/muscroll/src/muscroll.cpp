/*
 * Keeps each spin's state in its own window words, so spins share nothing but the module handle. A
 * press records the half, takes the mouse capture, steps the bound edit once and starts the timer;
 * ticks step again for as long as a half is recorded. Button up, cancel, focus loss and
 * destruction all end in Release. LibMain must have registered the class before a spin can be
 * created, and WEP takes it away again.
 */
#include "muscroll.h"

namespace {

constexpr UINT kRepeatTimer = 1;
constexpr UINT kFirstDelay = 400, kRepeatDelay = 100;

// Per window: the bound edit (extra word 0) and the pressed half (1 up, 2 down, 0 none; word 1).
HWND Edit(HWND h) { return static_cast<HWND>(GetWindowWord(h, 0)); }
WORD Pressed(HWND h) { return GetWindowWord(h, 2); }

// The bound handle is not cleared when the edit is destroyed, so it is checked on every step. An
// unbound spin still draws as pressed but sends nothing.
void Step(HWND h) {
  const HWND edit = Edit(h);
  const WORD pressed = Pressed(h);
  if (!edit || !IsWindow(edit) || !pressed) return;
  SendMessage(edit, WM_VSCROLL, pressed == 1 ? SB_LINEUP : SB_LINEDOWN, MAKELPARAM(0, static_cast<WORD>(h)));
}

void Arrow(HDC dc, const RECT& r, bool up, bool pressed) {
  const HBRUSH face = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
  FillRect(dc, &r, face);
  DeleteObject(face);
  // Swapping the two edge colours is what makes a pressed half look sunken.
  const HPEN light = CreatePen(PS_SOLID, 1, pressed ? GetSysColor(COLOR_BTNSHADOW) : RGB(255, 255, 255));
  const HPEN dark = CreatePen(PS_SOLID, 1, pressed ? RGB(255, 255, 255) : GetSysColor(COLOR_BTNSHADOW));
  const HGDIOBJ old = SelectObject(dc, light);
  MoveToEx(dc, r.left, r.bottom - 1, nullptr);
  LineTo(dc, r.left, r.top);
  LineTo(dc, r.right - 1, r.top);
  SelectObject(dc, dark);
  LineTo(dc, r.right - 1, r.bottom - 1);
  LineTo(dc, r.left, r.bottom - 1);
  SelectObject(dc, GetStockObject(BLACK_PEN));
  // A solid triangle, three rows high, in the middle.
  const int cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
  // LineTo leaves out its end point, hence the + 1. With cy = 5 the up arrow has 1, 3 and 5 pixels
  // on rows 4, 5 and 6; the down arrow has them on rows 6, 5 and 4.
  for (int i = 0; i < 3; ++i) {
    const int y = up ? cy - 1 + i : cy + 1 - i;
    MoveToEx(dc, cx - i, y, nullptr);
    LineTo(dc, cx + i + 1, y);
  }
  // A pen must not be deleted while it is selected, so the old one goes back first.
  SelectObject(dc, old);
  DeleteObject(light);
  DeleteObject(dark);
}

void Paint(HWND h) {
  PAINTSTRUCT ps;
  const HDC dc = BeginPaint(h, &ps);
  RECT r;
  GetClientRect(h, &r);
  const int middle = (r.top + r.bottom) / 2;
  Arrow(dc, RECT{r.left, r.top, r.right, middle}, true, Pressed(h) == 1);
  Arrow(dc, RECT{r.left, middle, r.right, r.bottom}, false, Pressed(h) == 2);
  EndPaint(h, &ps);
}

void Release(HWND h) {
  if (!Pressed(h)) return;
  // Cleared before the calls below, so a Release reached again through them returns at once.
  SetWindowWord(h, 2, 0);
  KillTimer(h, kRepeatTimer);
  if (GetCapture() == h) ReleaseCapture();
  InvalidateRect(h, nullptr, TRUE);
}

LRESULT CALLBACK MuScrollProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case kMuScrollBind:
      SetWindowWord(h, 0, static_cast<WORD>(static_cast<HWND>(wParam)));
      return 1;
    case WM_PAINT:
      Paint(h);
      return 0;
    case WM_LBUTTONDOWN:
    // CS_DBLCLKS turns the second of two quick presses into this message; without the case, fast
    // clicking would lose every other step.
    case WM_LBUTTONDBLCLK: {
      if (!IsWindowEnabled(h)) return 0;
      RECT r;
      GetClientRect(h, &r);
      // In a spin 20 high the middle is 10: y = 3 gives 1 (up), y = 10 or 15 gives 2 (down).
      SetWindowWord(h, 2, static_cast<SHORT>(HIWORD(lParam)) < (r.top + r.bottom) / 2 ? 1 : 2);
      SetCapture(h);
      InvalidateRect(h, nullptr, TRUE);
      Step(h);
      SetTimer(h, kRepeatTimer, kFirstDelay, nullptr);
      return 0;
    }
    case WM_TIMER:
      if (wParam == kRepeatTimer && Pressed(h)) {
        // The same timer id replaces the running timer, so the first long delay gives way to the
        // short one.
        SetTimer(h, kRepeatTimer, kRepeatDelay, nullptr);
        Step(h);
      }
      return 0;
    case WM_LBUTTONUP:
    case WM_CANCELMODE:
    case WM_KILLFOCUS:
      Release(h);
      return 0;
    case WM_DESTROY:
      Release(h);
      return 0;
    default:
      return DefWindowProc(h, msg, wParam, lParam);
  }
}

HINSTANCE moduleInstance = 0;

}  // namespace

extern "C" __attribute__((visibility("default"))) int LibMain(HINSTANCE instance, WORD, WORD, LPSTR) {
  moduleInstance = instance;
  WNDCLASS wc{};
  wc.style = CS_GLOBALCLASS | CS_DBLCLKS;
  wc.lpfnWndProc = MuScrollProc;
  // Two words, at offsets 0 and 2. They start as zero, meaning no edit and no pressed half.
  wc.cbWndExtra = 4;
  wc.hInstance = instance;
  wc.hCursor = LoadCursor(0, IDC_ARROW);
  wc.lpszClassName = kMuScrollClass;
  return RegisterClass(&wc) != 0;
}

extern "C" __attribute__((visibility("default"))) int WEP(int) {
  UnregisterClass(kMuScrollClass, moduleInstance);
  return 1;
}
