// The menu calls of win_controls.h over the menu table.
#include <algorithm>
#include <memory>
#include <string>

#include "handle_table.h"
#include "menu_table.h"
#include "win_controls.h"
#include "win_kernel.h"
#include "win_resource_layouts.h"

namespace win::user {
namespace {

// Holds the menus in one static table that owns them and gives out handles. Entries name their
// popups by handle, so each step down a cascade goes back through the table and a handle that is
// no longer live shows up as null. Most item calls go through FindMenuItem, which yields the menu
// that really holds the item and its index there, and then read or change that entry in place.
// LoadMenu takes another path: it decodes a resource and has Build turn the decoded tree into
// menus.
HandleTable<Menu>& Table() {
  static HandleTable<Menu> table("menu");
  return table;
}

// The kind and state bits an item keeps; the call flags (by position, change, append...) are not kept.
constexpr UINT kKeptFlags = MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_BITMAP | MF_OWNERDRAW | MF_POPUP |
                            MF_MENUBARBREAK | MF_MENUBREAK | MF_SEPARATOR | MF_HELP | MF_HILITE;

// Searches by command id and returns the menu holding the item, which may be a popup far below the
// one asked about; index counts within that returned menu. The menu's own items are all tried
// before any popup is entered, so an id used at both levels resolves to the nearer one.
Menu* FindIn(Menu* menu, UINT id, int* index, int depth) {
  if (!menu || depth > 32) return nullptr;  // a menu that holds itself stops here
  for (size_t i = 0; i < menu->items.size(); ++i) {
    const MenuEntry& e = menu->items[i];
    // Popup items have no command id and separators cannot be chosen, so neither may match, even
    // when the id sought is 0.
    if (!(e.flags & MF_POPUP) && !(e.flags & MF_SEPARATOR) && e.id == id) {
      *index = static_cast<int>(i);
      return menu;
    }
  }
  for (const MenuEntry& e : menu->items)
    if (e.flags & MF_POPUP)
      if (Menu* found = FindIn(MenuFromHandle(e.popup), id, index, depth + 1)) return found;
  return nullptr;
}

// Turns the arguments of the append, insert and modify calls into an entry. out is written only on
// success; the one failure is MF_POPUP with a handle that names no live menu.
bool MakeEntry(UINT flags, UINT idOrPopup, LPCSTR text, MenuEntry* out) {
  MenuEntry e;
  e.flags = flags & kKeptFlags;
  if (flags & MF_POPUP) {
    if (!MenuFromHandle(static_cast<HMENU>(idOrPopup))) return false;
    e.popup = static_cast<HMENU>(idOrPopup);
  } else if (!(flags & MF_SEPARATOR)) {
    // Ids are kept to 16 bits, and FindMenuItem masks the id it looks for the same way: 0x12345 is
    // stored as 0x2345 and still found when asked for as 0x12345.
    e.id = idOrPopup & 0xFFFF;
  }
  // For bitmap and owner-drawn items the text argument is a value, not a string, so it is stored
  // unread and never dereferenced here.
  if (flags & (MF_BITMAP | MF_OWNERDRAW)) {
    e.data = reinterpret_cast<intptr_t>(text);
  } else if (!(flags & MF_SEPARATOR)) {
    if (text) e.text = text;
    else e.flags |= MF_SEPARATOR;  // Windows draws an item without text as a separator
  }
  *out = std::move(e);
  return true;
}

// Takes the menu out of the table before visiting its popups, so a menu that contains itself is
// already gone when the recursion meets it again and the walk ends there.
void Destroy(HMENU h, int depth) {
  std::unique_ptr<Menu> m = Table().Remove(h);
  if (!m || depth > 32) return;
  for (const MenuEntry& e : m->items)
    if (e.flags & MF_POPUP) Destroy(e.popup, depth + 1);
}

// Builds the deepest popups first, since an entry needs the handle of its finished popup. Only the
// outermost menu can have isPopup false; the children are built with true.
HMENU Build(const std::vector<res::MenuItem>& items, bool popup) {
  auto menu = std::make_unique<Menu>();
  menu->isPopup = popup;
  for (const res::MenuItem& item : items) {
    MenuEntry e;
    // A highlight set in the template is dropped, so a loaded menu starts with no item lit.
    e.flags = item.flags & kKeptFlags & ~MF_HILITE;
    e.id = item.id;
    e.text = item.text;
    if (item.flags & res::kMfPopup) e.popup = Build(item.children, true);
    menu->items.push_back(std::move(e));
  }
  return Table().Add(std::move(menu));
}

}  // namespace

Menu* MenuFromHandle(HMENU menu) { return Table().Get(menu); }

// By position only the given menu is searched; by command the search goes down into its popups.
// Callers must therefore use the returned menu, not h, together with index. index is left
// untouched when nothing is found.
Menu* FindMenuItem(HMENU h, UINT position, bool byPosition, int* index) {
  Menu* menu = MenuFromHandle(h);
  if (!menu) return nullptr;
  if (byPosition) {
    // position is unsigned, so a caller's -1 arrives as a huge number and is refused here too.
    if (position >= menu->items.size()) return nullptr;
    *index = static_cast<int>(position);
    return menu;
  }
  return FindIn(menu, position & 0xFFFF, index, 0);
}

size_t LiveMenus() { return Table().Live(); }

}  // namespace win::user

using win::user::FindMenuItem;
using win::user::Menu;
using win::user::MenuEntry;
using win::user::MenuFromHandle;

HMENU CreateMenu() { return win::user::Table().Add(std::make_unique<Menu>()); }

HMENU CreatePopupMenu() {
  auto m = std::make_unique<Menu>();
  m->isPopup = true;
  return win::user::Table().Add(std::move(m));
}

// Destroys the popups below as well, so their handles die with the parent's. A popup that must
// survive has to be detached first with RemoveMenu.
BOOL DestroyMenu(HMENU menu) {
  if (!MenuFromHandle(menu)) return FALSE;
  win::user::Destroy(menu, 0);
  return TRUE;
}

BOOL IsMenu(HMENU menu) { return MenuFromHandle(menu) != nullptr; }

BOOL AppendMenu(HMENU h, UINT flags, UINT idOrPopup, LPCSTR text) {
  Menu* menu = MenuFromHandle(h);
  MenuEntry e;
  if (!menu || !win::user::MakeEntry(flags, idOrPopup, text, &e)) return FALSE;
  menu->items.push_back(std::move(e));
  return TRUE;
}

// The new item goes in front of the one named. When that is a command inside a popup, the item
// lands in the popup, not in h.
BOOL InsertMenu(HMENU h, UINT position, UINT flags, UINT idOrPopup, LPCSTR text) {
  MenuEntry e;
  if (!MenuFromHandle(h) || !win::user::MakeEntry(flags, idOrPopup, text, &e)) return FALSE;
  int index = 0;
  Menu* menu = FindMenuItem(h, position, flags & MF_BYPOSITION, &index);
  if (!menu) {
    // Windows appends when the position names nothing.
    menu = MenuFromHandle(h);
    // An index equal to the item count makes the insert below an append.
    index = static_cast<int>(menu->items.size());
  }
  menu->items.insert(menu->items.begin() + index, std::move(e));
  return TRUE;
}

// Replaces the whole entry, so state that is not passed again, such as MF_CHECKED, is lost.
BOOL ModifyMenu(HMENU h, UINT position, UINT flags, UINT idOrPopup, LPCSTR text) {
  int index = 0;
  Menu* menu = FindMenuItem(h, position, flags & MF_BYPOSITION, &index);
  MenuEntry e;
  if (!menu || !win::user::MakeEntry(flags, idOrPopup, text, &e)) return FALSE;
  menu->items[static_cast<size_t>(index)] = std::move(e);
  return TRUE;
}

// Only detaches the item. A popup it opened stays in the table under its handle, and the caller is
// responsible for it from then on.
BOOL RemoveMenu(HMENU h, UINT position, UINT flags) {
  int index = 0;
  Menu* menu = FindMenuItem(h, position, flags & MF_BYPOSITION, &index);
  if (!menu) return FALSE;
  menu->items.erase(menu->items.begin() + index);
  return TRUE;
}

BOOL DeleteMenu(HMENU h, UINT position, UINT flags) {
  int index = 0;
  Menu* menu = FindMenuItem(h, position, flags & MF_BYPOSITION, &index);
  if (!menu) return FALSE;
  // A copy, because erasing the item would leave a reference dangling while its flags and popup
  // are still needed below.
  const MenuEntry e = menu->items[static_cast<size_t>(index)];
  menu->items.erase(menu->items.begin() + index);
  if (e.flags & MF_POPUP) DestroyMenu(e.popup);
  return TRUE;
}

// Returns the former gray and disabled bits, or -1 when there is no such item; 0 means it was
// enabled.
BOOL EnableMenuItem(HMENU h, UINT item, UINT flags) {
  int index = 0;
  Menu* menu = FindMenuItem(h, item, flags & MF_BYPOSITION, &index);
  if (!menu) return -1;
  UINT& f = menu->items[static_cast<size_t>(index)].flags;
  const UINT previous = f & (MF_GRAYED | MF_DISABLED);
  // Only these two bits change. A grayed, checked item (1 | 8 = 9) given flags 0 becomes 8, and
  // the call returns 1.
  f = (f & ~(MF_GRAYED | MF_DISABLED)) | (flags & (MF_GRAYED | MF_DISABLED));
  return static_cast<BOOL>(previous);
}

BOOL CheckMenuItem(HMENU h, UINT item, UINT flags) {
  int index = 0;
  Menu* menu = FindMenuItem(h, item, flags & MF_BYPOSITION, &index);
  if (!menu) return -1;
  UINT& f = menu->items[static_cast<size_t>(index)].flags;
  const UINT previous = f & MF_CHECKED;
  f = (f & ~MF_CHECKED) | (flags & MF_CHECKED);
  return static_cast<BOOL>(previous);
}

HMENU GetSubMenu(HMENU h, int position) {
  Menu* menu = MenuFromHandle(h);
  if (!menu || position < 0 || static_cast<size_t>(position) >= menu->items.size()) return 0;
  const MenuEntry& e = menu->items[static_cast<size_t>(position)];
  return (e.flags & MF_POPUP) ? e.popup : 0;
}

int GetMenuItemCount(HMENU h) {
  Menu* menu = MenuFromHandle(h);
  return menu ? static_cast<int>(menu->items.size()) : -1;
}

// Gives -1 both for a position out of range and for an item that opens a popup, since such an item
// has no id.
UINT GetMenuItemID(HMENU h, int position) {
  Menu* menu = MenuFromHandle(h);
  if (!menu || position < 0 || static_cast<size_t>(position) >= menu->items.size()) return static_cast<UINT>(-1);
  const MenuEntry& e = menu->items[static_cast<size_t>(position)];
  if (e.flags & MF_POPUP) return static_cast<UINT>(-1);
  return e.id;
}

// Without a usable buffer it returns the full length of the text, so a caller can size one first.
int GetMenuString(HMENU h, UINT item, LPSTR buffer, int size, UINT flags) {
  int index = 0;
  Menu* menu = FindMenuItem(h, item, flags & MF_BYPOSITION, &index);
  if (!menu) return 0;
  const std::string& text = menu->items[static_cast<size_t>(index)].text;
  if (!buffer || size <= 0) return static_cast<int>(text.size());
  // One byte is kept for the terminator: "Close" into a buffer of 5 gives "Clos" and returns 4.
  const size_t n = std::min(text.size(), static_cast<size_t>(size - 1));
  text.copy(buffer, n);
  buffer[n] = 0;
  return static_cast<int>(n);
}

UINT GetMenuState(HMENU h, UINT item, UINT flags) {
  int index = 0;
  Menu* menu = FindMenuItem(h, item, flags & MF_BYPOSITION, &index);
  if (!menu) return static_cast<UINT>(-1);
  const MenuEntry& e = menu->items[static_cast<size_t>(index)];
  if (e.flags & MF_POPUP) {
    const int count = GetMenuItemCount(e.popup);
    // For a popup item the count of its items sits above the low byte of flags: five items with
    // only MF_POPUP (0x10) set give 0x0510. A popup that is no longer live counts as 0 items.
    return (static_cast<UINT>(std::max(count, 0)) << 8) | (e.flags & 0xFF);
  }
  return e.flags;
}

HMENU LoadMenu(HINSTANCE instance, LPCSTR name) {
  HRSRC res = FindResource(instance, name, RT_MENU);
  if (!res) return 0;
  HGLOBAL block = LoadResource(instance, res);
  const auto* bytes = static_cast<const uint8_t*>(LockResource(block));
  std::vector<win::res::MenuItem> items;
  std::string error;
  // Decoding has to finish before the block is unlocked and freed; Build then works from items
  // alone. No menu is created unless the decoding succeeded.
  const bool ok = bytes && win::res::DecodeMenu(bytes, SizeofResource(instance, res), &items, &error);
  UnlockResource(block);
  FreeResource(block);
  return ok ? win::user::Build(items, false) : 0;
}
