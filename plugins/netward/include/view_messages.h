// Window messages between an agent view, its list manager box and its tree list model. The first
// group's numbers are fixed by the list box's callers; the others are this module's own.
#pragma once

#include "wintypes.h"

enum : UINT {
  LMBN_DBLCLK = 0x465,        // wParam line: double click, Enter
  AVM_EXPAND_ITEM = 0x467,    // wParam line: keypad plus
  AVM_COLLAPSE_ITEM = 0x468,  // wParam line: keypad minus
  LMBN_SELECT = 0x46D,        // wParam line: the focus line changed
  LMBN_DRAG_MOVE = 0x484,     // wParam 1 when more than one line was selected at the press
  LMBN_EDIT_RESULT = 0x48C,   // wParam 1 committed, 0 cancelled; lParam the CString* with the value (taken)
  LMBM_EDIT_DONE = 0x48D,     // to the box from its editors: wParam 1 commit, 0 cancel
  LMBM_HOOK_KEY = 0x0BC9,     // to the box: lParam the hooked MSG*; answers 1 when it took the key

  LMBN_LEAF_ACTIVATED = 0x466,  // lParam the model's PendingExpansion*: walk under that line
  LMBN_REFRESHED = 0x469,       // a local operation of the tree list ended
  AVM_ITEMS = 0x46A,            // lParam a new CDWordArray* of line ids (the receiver deletes it)
  AVM_ITEM = 0x46B,             // lParam a new TreeEntry* copy (the receiver deletes it)
  AVM_SET_VALUE = 0x46C,        // lParam the CString* with the edited value (the receiver deletes it)
};

// Posts to a window, again (with QVYIELD between tries) while the window exists and the post fails.
void PostRepeating(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
