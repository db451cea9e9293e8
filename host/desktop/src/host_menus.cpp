// The frame's menu bar: the host's File, Window and Help menus, or, while a window object's menu is
// merged, that menu's popups followed by the host's Window and Help menus.
#include <array>

#include "gsend.h"
#include "host_desktop.h"
#include "host_messages.h"
#include "object_directory.h"

namespace hostdesktop {

namespace {
struct HostItem {
  WORD id;
  const char* text;
  const char* status;
};
constexpr std::array kFileItems{
    HostItem{kCmdOpenAgent, "Open SNMP &Agent...", "Opens an agent window on an address or host name"},
    HostItem{kCmdPrint, "&Print...", "Prints the report of the active window"}, HostItem{0, nullptr, nullptr},
    HostItem{kCmdExit, "E&xit", "Ends the Tolvex session"}};
constexpr std::array kWindowItems{
    HostItem{kCmdCascade, "&Cascade", "Arranges the windows overlapping"},
    HostItem{kCmdTile, "&Tile", "Arranges the windows side by side"},
    HostItem{kCmdArrangeIcons, "Arrange &Icons", "Arranges the icons of minimised windows"},
    HostItem{0, nullptr, nullptr},
    HostItem{kCmdTrapWindow, "T&rap Window", "Shows the trap window with the last trap lines"}};
constexpr std::array kHelpItems{HostItem{kCmdAbout, "&About Tolvex...", "Shows the version of Tolvex"}};

template <size_t n>
HMENU MakePopup(const std::array<HostItem, n>& items) {
  HMENU popup = CreatePopupMenu();
  for (const HostItem& item : items) AppendMenu(popup, item.id ? MF_STRING : MF_SEPARATOR, item.id, item.text);
  return popup;
}

const char* StatusOfHostItem(WORD id) {
  for (const HostItem& item : kFileItems)
    if (item.id && item.id == id) return item.status;
  for (const HostItem& item : kWindowItems)
    if (item.id && item.id == id) return item.status;
  for (const HostItem& item : kHelpItems)
    if (item.id == id) return item.status;
  return nullptr;
}

std::string ItemText(HMENU menu, int position) {
  char text[256] = {};
  GetMenuString(menu, static_cast<UINT>(position), text, sizeof text, MF_BYPOSITION);
  return text;
}

DWORD HostObject() { return GetInstanceOfClass("Tolvex", 0); }
}  // namespace

void Desktop::BuildHostMenus() {
  fileMenu_ = CreatePopupMenu();
  windowMenu_ = MakePopup(kWindowItems);
  helpMenu_ = MakePopup(kHelpItems);
  FillFileMenu();
  hostBar_ = CreateMenu();
  AppendMenu(hostBar_, MF_POPUP, fileMenu_, "&File");
  AppendMenu(hostBar_, MF_POPUP, windowMenu_, "&Window");
  AppendMenu(hostBar_, MF_POPUP, helpMenu_, "&Help");
}

// The host entries (OM_HOST_ADD_ENTRY) come first, then a separator and the host's own items.
void Desktop::FillFileMenu() {
  while (GetMenuItemCount(fileMenu_) > 0) DeleteMenu(fileMenu_, 0, MF_BYPOSITION);
  const std::vector<hostobjects::HostEntry> entries = hostobjects::HostEntries();
  for (size_t i = 0; i < entries.size(); ++i)
    AppendMenu(fileMenu_, MF_STRING, kCmdFirstEntry + static_cast<UINT>(i), entries[i].text.c_str());
  if (!entries.empty()) AppendMenu(fileMenu_, MF_SEPARATOR, 0, nullptr);
  for (const HostItem& item : kFileItems) AppendMenu(fileMenu_, item.id ? MF_STRING : MF_SEPARATOR, item.id, item.text);
}

void Desktop::EntriesChanged() { FillFileMenu(); }

// menu 0: the host's own bar. The bar a window object's menu makes holds that menu's popups (not
// copies: what the object changes in them shows at once).
void Desktop::ShowBar(HMENU menu) {
  HMENU old = mergedBar_;
  mergedBar_ = 0;
  merged_ = menu;
  if (menu) {
    // The host's File menu stays first: its Print... prints the active window, the one whose menus
    // these are, and its entries (Traps..., Exit) are the session's whichever window is active.
    mergedBar_ = CreateMenu();
    AppendMenu(mergedBar_, MF_POPUP, fileMenu_, "&File");
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
      const std::string text = ItemText(menu, i);
      if (HMENU popup = GetSubMenu(menu, i)) AppendMenu(mergedBar_, MF_POPUP, popup, text.c_str());
      else
        AppendMenu(mergedBar_, MF_STRING | GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION),
                   GetMenuItemID(menu, i), text.c_str());
    }
    AppendMenu(mergedBar_, MF_POPUP, windowMenu_, "&Window");
    AppendMenu(mergedBar_, MF_POPUP, helpMenu_, "&Help");
  }
  if (frame_) SetMenu(frame_, menu ? mergedBar_ : hostBar_);
  if (IsMenu(old)) {
    while (GetMenuItemCount(old) > 0) RemoveMenu(old, 0, MF_BYPOSITION);
    DestroyMenu(old);
  }
}

void Desktop::MergeMenu(HMENU menu) {
  if (menu != merged_ || (menu && !mergedBar_)) ShowBar(menu);
}

void Desktop::UnmergeMenu(HMENU menu) {
  if (!menu || menu == merged_) ShowBar(0);
}

void Desktop::RedrawMenuBar() {
  if (frame_) DrawMenuBar(frame_);
}

std::vector<std::string> Desktop::BarTexts() const {
  std::vector<std::string> texts;
  const HMENU bar = frame_ ? GetMenu(frame_) : hostBar_;
  for (int i = 0; i < GetMenuItemCount(bar); ++i) texts.push_back(ItemText(bar, i));
  return texts;
}

bool Desktop::OnCommand(WORD id) {
  switch (id) {
    case kCmdExit:
      PostQuitMessage(0);
      return true;
    case kCmdCascade:
      SendMessage(client_, WM_MDICASCADE, 0, 0);
      return true;
    case kCmdTile:
      SendMessage(client_, WM_MDITILE, MDITILE_VERTICAL, 0);
      return true;
    case kCmdArrangeIcons:
      SendMessage(client_, WM_MDIICONARRANGE, 0, 0);
      return true;
    case kCmdTrapWindow:
      OpenTrapWindow();
      return true;
    case kCmdOpenAgent:
      OpenAgent();
      return true;
    case kCmdPrint:
      PrintActive();
      return true;
    case kCmdAbout:
      MessageBox(frame_, "Tolvex network management desktop\nSNMP component set", "About Tolvex",
                 MB_OK | MB_ICONINFORMATION);
      return true;
    default:
      break;
  }
  const std::vector<hostobjects::HostEntry> entries = hostobjects::HostEntries();
  if (id >= kCmdFirstEntry && id < kCmdFirstEntry + entries.size()) {
    hostobjects::ChooseHostEntry(entries[id - kCmdFirstEntry].handle);
    return true;
  }
  // The window list and the maximised child's system menu are the MDI frame's; everything else
  // is the active window's command.
  if (id >= kFirstChildId) return false;
  const HWND active = client_ ? static_cast<HWND>(SendMessage(client_, WM_MDIGETACTIVE, 0, 0)) : 0;
  if (!active) return false;
  SendMessage(active, WM_COMMAND, id, 0);
  return true;
}

// Highlighted host items show their text in the status line; items of a window object's menu go
// to that object (message 62), which shows its own. Closing the menu takes the texts away again.
void Desktop::OnMenuSelect(WPARAM wParam, LPARAM lParam) {
  const WORD flags = LOWORD(lParam);
  const bool closing = flags == 0xFFFF && HIWORD(lParam) == 0;
  if (!inMenu_) {
    if (closing) return;
    inMenu_ = true;
    menuStatusDepth_ = hostobjects::Host().statusTexts.size();
  }
  const DWORD current = CurrentObject();
  if (closing) {
    inMenu_ = false;
    if (current) GSend(0, current, 62, 0, 0);
    hostobjects::SetStatusDepth(menuStatusDepth_);
    return;
  }
  hostobjects::SetStatusDepth(menuStatusDepth_);
  const WORD item = (flags & MF_POPUP) ? 0 : static_cast<WORD>(wParam);
  const std::vector<hostobjects::HostEntry> entries = hostobjects::HostEntries();
  if (const char* text = StatusOfHostItem(item)) {
    GSend(0, HostObject(), om::host::OM_HOST_STATUS_TEXT, reinterpret_cast<LPARAM>(text));
  } else if (item >= kCmdFirstEntry && item < kCmdFirstEntry + entries.size()) {
    GSend(0, HostObject(), om::host::OM_HOST_STATUS_TEXT,
          reinterpret_cast<LPARAM>(entries[item - kCmdFirstEntry].help.c_str()));
  } else if (item && item < kFirstChildId && (flags & MF_SYSMENU) == 0 && current) {
    GSend(0, current, 62, item, 0);
  }
}

}  // namespace hostdesktop
