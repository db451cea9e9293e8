/*
 * Calls CTL3D.DLL by ordinal, loading it at the first call of any wrapper. When the library or an
 * entry cannot be had, the wrappers return FALSE or the caller's own brush, so dialogs work on
 * without the 3-D look.
 */
#include "ctl3d_calls.h"

#include "ctl3d.h"
#include "windows.h"

namespace qv::ctl3d {
namespace {

HINSTANCE module = 0;
bool missing = false;  // tried and not found: not looked for again

// F must match the real signature of the ordinal, as the cast checks nothing.
template <typename F>
F Entry(WORD ordinal) {
  if (!module && !missing) {
    // Keeps Windows from showing its own box when the file is not found; the old mode is put back
    // at once.
    UINT mode = SetErrorMode(SEM_NOOPENFILEERRORBOX);
    HINSTANCE h = LoadLibrary("CTL3D.DLL");
    SetErrorMode(mode);
    // LoadLibrary reports failure by an error code of 32 or less, not by null alone.
    if (h > 32) module = h;
    else missing = true;
  }
  if (!module) return nullptr;
  return reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(module, MAKEINTRESOURCE(ordinal))));
}

}  // namespace

BOOL Register(HINSTANCE instance) {
  auto f = Entry<BOOL (*)(HINSTANCE)>(kCtl3dRegister);
  return f ? f(instance) : FALSE;
}

BOOL AutoSubclass(HINSTANCE instance) {
  auto f = Entry<BOOL (*)(HINSTANCE)>(kCtl3dAutoSubclass);
  return f ? f(instance) : FALSE;
}

BOOL Unregister(HINSTANCE instance) {
  auto f = Entry<BOOL (*)(HINSTANCE)>(kCtl3dUnregister);
  return f ? f(instance) : FALSE;
}

BOOL SubclassDialog(HWND dialog) {
  auto f = Entry<BOOL (*)(HWND, WORD)>(kCtl3dSubclassDlg);
  return f ? f(dialog, CTL3D_ALL) : FALSE;
}

BOOL SubclassControl(HWND control) {
  auto f = Entry<BOOL (*)(HWND)>(kCtl3dSubclassCtl);
  return f ? f(control) : FALSE;
}

HBRUSH CtlColor(HBRUSH fallback, HDC dc, HWND control, UINT kind) {
  auto f = Entry<HBRUSH (*)(UINT, WPARAM, LPARAM)>(kCtl3dCtlColorEx);
  // Rebuilds the 16-bit WM_CTLCOLOR parameters: control window in the low word, control kind in
  // the high word.
  HBRUSH brush = f ? f(WM_CTLCOLOR, dc, MAKELPARAM(control, kind)) : 0;
  return brush ? brush : fallback;
}

void Release() {
  if (module) FreeLibrary(module);
  module = 0;
  // Lets a later call look for the library again.
  missing = false;
}

}  // namespace qv::ctl3d
