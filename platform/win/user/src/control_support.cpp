#include "control_support.h"

namespace win::user {

void NotifyCommand(HWND control, int code, HWND target) {
  if (!target) target = GetParent(control);
  if (!target) return;
  SendMessage(target, WM_COMMAND, GetDlgCtrlID(control), MAKELPARAM(control, static_cast<WORD>(code)));
}

bool ShiftDown() { return GetKeyState(VK_SHIFT) < 0; }
bool CtrlDown() { return GetKeyState(VK_CONTROL) < 0; }

}  // namespace win::user
