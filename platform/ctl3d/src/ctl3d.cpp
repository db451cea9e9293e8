// CTL3D over USER's 3-D look: subclassing marks a dialog or a control; colouring answers grey.
#include "ctl3d.h"

#include <algorithm>
#include <vector>

#include "win_module_exports.h"

namespace {
// The list shared by registering, unregistering and automatic subclassing. It is built on first
// use and holds an instance at most once.
std::vector<HINSTANCE>& Registered() {
  static std::vector<HINSTANCE> instances;
  return instances;
}
}  // namespace

extern "C" {

// Callers look functions up by number, so a new export needs a row here as well as its value in
// Ctl3dOrdinal. The row with 0 and a null name closes the table.
const TolvexOrdinal tolvex_module_ordinals[] = {
    {kCtl3dGetVer, "Ctl3dGetVer"},
    {kCtl3dSubclassDlg, "Ctl3dSubclassDlg"},
    {kCtl3dSubclassCtl, "Ctl3dSubclassCtl"},
    {kCtl3dCtlColor, "Ctl3dCtlColor"},
    {kCtl3dEnabled, "Ctl3dEnabled"},
    {kCtl3dColorChange, "Ctl3dColorChange"},
    {kCtl3dRegister, "Ctl3dRegister"},
    {kCtl3dUnregister, "Ctl3dUnregister"},
    {kCtl3dAutoSubclass, "Ctl3dAutoSubclass"},
    {kCtl3dCtlColorEx, "Ctl3dCtlColorEx"},
    {kCtl3dDlgFramePaint, "Ctl3dDlgFramePaint"},
    {kCtl3dSubclassDlgEx, "Ctl3dSubclassDlgEx"},
    {0, nullptr},
};

WORD Ctl3dGetVer() { return 0x0220; }

// Registering twice adds nothing, so a single unregister is enough to remove an instance.
BOOL Ctl3dRegister(HINSTANCE instance) {
  auto& r = Registered();
  if (std::find(r.begin(), r.end(), instance) == r.end()) r.push_back(instance);
  return TRUE;
}

BOOL Ctl3dUnregister(HINSTANCE instance) {
  auto& r = Registered();
  std::erase(r, instance);
  // The automatic look ends only with the last registered instance. With 5 and 6 registered,
  // removing 5 leaves it on, even if 5 was the one that asked for it.
  if (r.empty()) win::user::SetCtl3dForNewDialogs(false);
  return TRUE;
}

// Only a registered instance may switch this on, but the switch is not tied to it: it applies to
// new dialogs in general.
BOOL Ctl3dAutoSubclass(HINSTANCE instance) {
  if (std::find(Registered().begin(), Registered().end(), instance) == Registered().end()) return FALSE;
  win::user::SetCtl3dForNewDialogs(true);
  return TRUE;
}

BOOL Ctl3dEnabled() { return TRUE; }
BOOL Ctl3dColorChange() { return TRUE; }

// The choice of control kinds is ignored; the mark goes on the dialog as a whole. That is why the
// Ex form can cut its DWORD to a WORD without changing the result.
BOOL Ctl3dSubclassDlg(HWND dialog, WORD) {
  if (!IsWindow(dialog)) return FALSE;
  win::user::SetCtl3dLook(dialog, true);
  return TRUE;
}

BOOL Ctl3dSubclassDlgEx(HWND dialog, DWORD kinds) { return Ctl3dSubclassDlg(dialog, static_cast<WORD>(kinds)); }

BOOL Ctl3dSubclassCtl(HWND control) {
  if (!IsWindow(control)) return FALSE;
  win::user::SetCtl3dLook(control, true);
  return TRUE;
}

// The high word of lParam carries the CTLCOLOR_ kind, which decides the colour; the window in the
// low word is not used.
HBRUSH Ctl3dCtlColor(HDC hdc, LONG lParam) {
  return static_cast<HBRUSH>(win::user::Ctl3dColor(hdc, HIWORD(lParam)));
}

HBRUSH Ctl3dCtlColorEx(UINT msg, WPARAM wParam, LPARAM lParam) {
  // A result of 0 means no brush, so a caller may pass other messages through here and go on with
  // its own handling.
  if (msg != WM_CTLCOLOR) return 0;
  return static_cast<HBRUSH>(win::user::Ctl3dColor(static_cast<HDC>(wParam), HIWORD(lParam)));
}

LRESULT Ctl3dDlgFramePaint(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

}  // extern "C"
