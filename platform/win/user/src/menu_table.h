// Menus as USER keeps them: a table of 16-bit menu handles, each a list of items; a popup item holds the
// handle of its popup menu. The window side (menu bars, tracking, WM_INITMENU...) builds on this.
#pragma once

#include <string>
#include <vector>

#include "wintypes.h"

namespace win::user {

struct MenuEntry {
  UINT flags = 0;        // MF_ state and kind bits, without the MF_BYPOSITION/MF_POPUP call flags' meaning
  UINT id = 0;           // command id; 0 for popups and separators
  HMENU popup = 0;
  std::string text;
  intptr_t data = 0;     // bitmap handle or owner-draw item data instead of text
};

struct Menu {
  bool isPopup = false;
  std::vector<MenuEntry> items;
};

Menu* MenuFromHandle(HMENU menu);

// The item of menu that position names (a position, or with byPosition false a command anywhere below
// menu); answers the menu that holds it and its index there, or null.
Menu* FindMenuItem(HMENU menu, UINT position, bool byPosition, int* index);

// Live menu handles, for leak checks in tests.
size_t LiveMenus();

}  // namespace win::user
