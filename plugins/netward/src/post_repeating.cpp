#include "hubx.h"
#include "view_messages.h"
#include "windows.h"

void PostRepeating(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  while (IsWindow(window) && !PostMessage(window, message, wParam, lParam)) QVYIELD();
}
