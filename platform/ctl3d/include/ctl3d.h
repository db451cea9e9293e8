// The CTL3D stand-in: dialogs and controls in CTL3D's grey 3-D look. A module (ctl3d.so, module name
// "CTL3D") loaded with LoadLibrary; callers take its functions by ordinal with GetProcAddress.
#pragma once

#include "windows.h"

#define CTL3D_ALL 0xFFFF

// Ordinals as CTL3D numbered its exports.
enum Ctl3dOrdinal : WORD {
  kCtl3dGetVer = 1,
  kCtl3dSubclassDlg = 2,
  kCtl3dSubclassCtl = 3,
  kCtl3dCtlColor = 4,
  kCtl3dEnabled = 5,
  kCtl3dColorChange = 6,
  kCtl3dRegister = 12,
  kCtl3dUnregister = 13,
  kCtl3dAutoSubclass = 16,
  kCtl3dCtlColorEx = 18,
  kCtl3dDlgFramePaint = 20,
  kCtl3dSubclassDlgEx = 21,
};

extern "C" {
WORD Ctl3dGetVer();
BOOL Ctl3dSubclassDlg(HWND dialog, WORD kinds);
BOOL Ctl3dSubclassDlgEx(HWND dialog, DWORD kinds);
BOOL Ctl3dSubclassCtl(HWND control);
HBRUSH Ctl3dCtlColor(HDC hdc, LONG lParam);
HBRUSH Ctl3dCtlColorEx(UINT msg, WPARAM wParam, LPARAM lParam);
BOOL Ctl3dEnabled();
BOOL Ctl3dColorChange();
BOOL Ctl3dRegister(HINSTANCE instance);
BOOL Ctl3dUnregister(HINSTANCE instance);
BOOL Ctl3dAutoSubclass(HINSTANCE instance);
LRESULT Ctl3dDlgFramePaint(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
}
