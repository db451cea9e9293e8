// The LISTBOX window class. A combo box uses it for its list and relays what it sends.
#pragma once

#include "list_box_model.h"
#include "windows.h"

namespace win::user {

LRESULT CALLBACK ListBoxProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// Where a list sends its WM_COMMAND notifications, and as which control it asks for owner drawing:
// a combo box's list notifies the combo box and draws as the combo box (ODT_COMBOBOX, its id).
void RelayListBox(HWND list, HWND notify, HWND owner, UINT ctlType, UINT ctlId, HWND item);

const ListBoxModel* ListModelOf(HWND list);

}  // namespace win::user

namespace win::user {
// Sent by a relayed list (a combo box's) as a WM_COMMAND notification when the mouse button is
// released over it, so that a drop-down list can close on the click that chose.
constexpr int kListReleased = 0x7F01;
}  // namespace win::user
