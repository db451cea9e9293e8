// A program that, like one telling a setting problem in the session's box before its main window is
// up, first waits for messages inside a session notice (until a 100 ms timer), then makes its window
// "LateWindow" and runs its message loop until WM_QUIT. A second instance ends at once.
#include "win_user.h"

extern "C" int WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR, int) {
  if (hPrevInstance) return 0;
  MSG msg;
  {
    const win::SessionNotice box;
    const UINT timer = SetTimer(0, 0, 100, nullptr);
    while (GetMessage(&msg, 0, 0, 0) && msg.message != WM_TIMER) DispatchMessage(&msg);
    KillTimer(0, timer);
  }
  WNDCLASS wc{};
  wc.lpfnWndProc = DefWindowProc;
  wc.hInstance = hInstance;
  wc.lpszClassName = "LateWindow";
  RegisterClass(&wc);
  HWND window = CreateWindow("LateWindow", "late", WS_OVERLAPPED, 0, 0, 1, 1, 0, 0, hInstance, nullptr);
  while (GetMessage(&msg, 0, 0, 0)) DispatchMessage(&msg);
  DestroyWindow(window);
  UnregisterClass("LateWindow", hInstance);
  return static_cast<int>(msg.wParam);
}
