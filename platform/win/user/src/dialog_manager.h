// The dialog class and what the dialog calls share: the state behind a dialog window, its creation
// from a decoded template, and the default-button bookkeeping.
#pragma once

#include <vector>

#include "win_resource_layouts.h"
#include "windows.h"

namespace win::user {

constexpr char kDialogClass[] = "#32770";
constexpr int kDialogStateOffset = 12;  // after DWL_MSGRESULT, DWL_DLGPROC and DWL_USER

struct DialogState {
  HFONT font = 0;
  bool ownFont = false;
  SIZE units{8, 16};     // dialog base units of the font
  int defId = IDOK;
  bool modal = false;
  bool ended = false;
  int result = 0;
  HWND savedFocus = 0;
  HWND lastFocus = 0;
  std::vector<HWND> order;  // the template's controls in template order, for navigation
};

DialogState* DialogOf(HWND dialog);
LRESULT CALLBACK DialogWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// Creates the dialog, its controls and sends WM_INITDIALOG; hidden until the caller shows it when
// the template asks for WS_VISIBLE and showNow is false.
HWND CreateDialogFromTemplate(HINSTANCE instance, const res::DialogTemplate& t, HWND owner, DLGPROC proc,
                              LPARAM param, bool showNow);
// Runs a dialog modally: the owner is disabled, messages of every window keep flowing (timers,
// posts), and the loop nests. Answers EndDialog's result, or -1 when the dialog could not be made.
int RunModal(HINSTANCE instance, const res::DialogTemplate& t, HWND owner, DLGPROC proc, LPARAM param);

bool LoadDialogTemplate(HINSTANCE instance, LPCSTR name, res::DialogTemplate* out);
bool DecodeDialogBlock(const void* data, res::DialogTemplate* out);

// The default push button follows the focus: a focused push button is the default; elsewhere the
// dialog's default id is.
void FollowFocus(HWND dialog, HWND focus);
bool IsDialogWindow(HWND hwnd);

}  // namespace win::user
