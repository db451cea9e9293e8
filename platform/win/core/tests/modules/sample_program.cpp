// A program: it reports its instance, its previous instance and its command line to the window
// "Collector" by SendMessage (with its task handle), then runs its message loop until WM_QUIT.
#include <cstring>

#include "win_user.h"

extern "C" int WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR cmdLine, int) {
  HWND collector = FindWindow("Collector", nullptr);
  SendMessage(collector, WM_USER, hInstance, hPrevInstance);
  SendMessage(collector, WM_USER + 1, GetCurrentTask(), reinterpret_cast<LPARAM>(cmdLine));
  MSG msg;
  while (GetMessage(&msg, 0, 0, 0)) DispatchMessage(&msg);
  return static_cast<int>(msg.wParam);
}
