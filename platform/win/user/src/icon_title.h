// The title beneath an iconic window: a small window of its own (class "#32772") that follows the
// icon, as in Windows 3.1, in the caption colours while the icon is active.
#pragma once

#include "windows.h"

namespace win::user {

// Shows, moves or removes the title of icon as its state asks (iconic and shown, or not).
void SyncIconTitle(HWND icon);
void RedrawIconTitle(HWND icon);
void DestroyIconTitle(HWND icon);
// The title window of icon, 0 for none.
HWND IconTitleOf(HWND icon);

}  // namespace win::user
