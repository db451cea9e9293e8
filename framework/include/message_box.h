// Message boxes of the framework, with the host's context help held for the time of the box.
#pragma once

#include "wintypes.h"

namespace qv {
// The box itself: USER's MessageBox by default; the host or a test may put another procedure in.
using MessageBoxProc = int (*)(HWND owner, LPCSTR text, LPCSTR caption, UINT style);
void SetMessageBoxProc(MessageBoxProc proc);  // null: back to the default
int ShowMessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT style);

inline constexpr UINT kSystemModal = 0x1000;
inline constexpr UINT kTaskModal = 0x2000;
}  // namespace qv

// Saves the help object's pair, sets (helpId, context), shows the box and puts the saved pair back,
// whatever the box answered; without a help object just the box. The box's answer.
int MessageBoxWithHelp(DWORD helpObject, DWORD helpId, DWORD context, HWND owner, LPCSTR text, LPCSTR caption,
                       UINT style);
