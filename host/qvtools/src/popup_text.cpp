/*
 * Measures a text, shows it in a small popup window and runs a message loop of its own until
 * something closes it. The window holds only a pointer to the Popup on POPUPTEXT's stack, so the
 * window has to be gone before that function returns.
 */
#include <algorithm>
#include <string>

#include "qvleaf.h"
#include "qvtools.h"

namespace {
constexpr char kPopupClass[] = "QVTOOLS Popup";
constexpr int kMargin = 6;

struct Popup {
  std::string text;
};

LRESULT CALLBACK PopupProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_PAINT) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window, &ps);
    RECT r;
    GetClientRect(window, &r);
    InflateRect(&r, -kMargin, -kMargin);
    // The pointer is null until POPUPTEXT stores it; a paint before that draws the background
    // alone.
    const auto* popup = reinterpret_cast<const Popup*>(GetWindowLong(window, 0));
    SetBkMode(dc, TRANSPARENT);
    if (popup) DrawText(dc, popup->text.c_str(), -1, &r, DT_LEFT | DT_WORDBREAK | DT_NOPREFIX);
    EndPaint(window, &ps);
    return 0;
  }
  return DefWindowProc(window, msg, wParam, lParam);
}

// Button presses, in client or non-client areas, and keys close the popup whatever closeOn is; a
// closeOn of 0 adds no further message.
bool Closes(const MSG& msg, UINT closeOn) {
  if (closeOn && msg.message == closeOn) return true;
  switch (msg.message) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_NCLBUTTONDOWN:
    case WM_NCRBUTTONDOWN:
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      return true;
    default:
      return false;
  }
}
}  // namespace

BOOL POPUPTEXT(HWND window, LPCSTR text, int x, int y, int width, UINT closeOn) {
  if (IsNullObjectId(text) || !IsWindow(window)) return FALSE;
  WNDCLASS wc{};
  // The class stays registered after the first call, so later calls find it here and skip the
  // registration.
  if (!GetClassInfo(0, kPopupClass, &wc)) {
    wc.lpfnWndProc = PopupProc;
    wc.cbWndExtra = sizeof(intptr_t);
    wc.hbrBackground = static_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.hCursor = LoadCursor(0, IDC_ARROW);
    wc.lpszClassName = kPopupClass;
    if (!RegisterClass(&wc)) return FALSE;
  }
  Popup popup{text};
  // The size the text takes, word-wrapped to the width.
  RECT measure{0, 0, (width > 0 ? width : 300) - 2 * kMargin, 0};
  HDC dc = GetDC(0);
  DrawText(dc, text, -1, &measure, DT_LEFT | DT_WORDBREAK | DT_NOPREFIX | DT_CALCRECT);
  ReleaseDC(0, dc);
  // A margin on both sides plus 2 pixels for the border: a text measuring 100 by 32 gets a window
  // of 114 by 46.
  const int cx = measure.right + 2 * kMargin + 2, cy = measure.bottom + 2 * kMargin + 2;
  POINT at{x, y};
  ClientToScreen(window, &at);
  // The inner max keeps the upper bound from falling below 0, which clamp does not allow; a popup
  // wider than the screen starts at 0.
  at.x = std::clamp<LONG>(at.x, 0, std::max(0, GetSystemMetrics(SM_CXSCREEN) - cx));
  at.y = std::clamp<LONG>(at.y, 0, std::max(0, GetSystemMetrics(SM_CYSCREEN) - cy));
  HWND shown = CreateWindow(kPopupClass, nullptr, WS_POPUP | WS_BORDER, at.x, at.y, cx, cy, window, 0, 0, nullptr);
  if (!shown) return FALSE;
  // Has to come before UpdateWindow, which paints at once and needs the text.
  SetWindowLong(shown, 0, reinterpret_cast<intptr_t>(&popup));
  ShowWindow(shown, SW_SHOWNA);
  UpdateWindow(shown);
  // With the capture, clicks beside the popup also reach this loop and close it.
  SetCapture(shown);
  MSG msg;
  while (GetMessage(&msg, 0, 0, 0)) {
    if (Closes(msg, closeOn)) break;  // the message that closes it is not passed on
    TranslateMessage(&msg);
    DispatchMessage(&msg);
    // A dispatched message may have destroyed the popup, and then nothing would be left to wait
    // for.
    if (!IsWindow(shown)) break;
  }
  // The loop has taken WM_QUIT off the queue, so it is posted again for the caller's own loop to
  // end.
  if (msg.message == WM_QUIT) PostQuitMessage(static_cast<int>(msg.wParam));
  if (GetCapture() == shown) ReleaseCapture();
  if (IsWindow(shown)) DestroyWindow(shown);
  return TRUE;
}
