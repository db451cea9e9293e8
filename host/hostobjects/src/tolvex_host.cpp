/*
 * Answers the plug-ins' requests to the host: windows, menus, status line, busy state, entries,
 * dialogs and trap lines. The TolvexHost instance keeps the state, and the desktop, if one is set,
 * supplies windows and menus and is told of changes. The class object passes busy and status
 * messages on to the same StatusMessage method, so both routes change one state. The free
 * functions give the rest of the host copies of that state and let it act on entries.
 */
#include <algorithm>

#include "host_class.h"
#include "host_messages.h"
#include "host_objects.h"
#include "windows.h"

namespace hostobjects {

using namespace om::host;

namespace {
HWND mainWindow = 0;
// May be null, so each use is guarded. It is not deleted here; whoever sets it must replace it
// through SetDesktop before the object goes away.
HostDesktop* desktop = nullptr;

std::string TextOf(LPARAM p) {
  const auto* text = reinterpret_cast<const char*>(p);
  return IsNullObjectId(text) ? std::string() : std::string(text);
}

// The status texts nest (each 108 puts the previous back); a caller that never restores must not
// grow the list without end.
constexpr size_t kStatusDepth = 64;
}  // namespace

// The newest status text wins, then the progress text while something is busy, then the last help
// text. If a text is pushed during a busy phase it covers the progress text, which reappears once
// the status is restored.
std::string HostState::StatusLine() const {
  if (!statusTexts.empty()) return statusTexts.back();
  if (busyNesting) return progressText;
  return Help().lastShown;
}

void NotifyStatusChanged() {
  if (desktop) desktop->StatusChanged();
}

LRESULT TolvexHost::OnMessage(DWORD senderId, WORD message, LPARAM p1, LPARAM p2) {
  switch (message) {
    case OM_HOST_GET_WINDOW:
      // The stored handle can outlive its window, so it is checked before it is given out.
      return IsWindow(mainWindow) ? mainWindow : 0;
    case OM_HOST_GET_MDI_CLIENT:
      return desktop ? desktop->MdiClient() : 0;
    case OM_HOST_GET_CHILD_CLASS:
      return desktop ? reinterpret_cast<LRESULT>(desktop->ChildClassName()) : 0;
    case OM_HOST_INITIAL_RECT: {
      auto* rect = reinterpret_cast<RECT*>(p1);
      // A null rectangle is refused before either branch writes through the pointer.
      if (IsNullObjectId(rect)) return 0;
      if (desktop) {
        desktop->InitialRect(rect);
      } else {
        *rect = RECT{0, 0, 400, 300};
      }
      return 1;
    }
    case OM_HOST_CURRENT_OBJECT:
      return desktop ? desktop->CurrentObject() : 0;
    case OM_HOST_MERGE_MENU:
    case OM_HOST_UNMERGE_MENU:
      if (desktop) {
        // Menu and window handles are numbered apart, so the frame window's number may well be a
        // menu's too: the frame window means the host's own bar.
        const bool frame = mainWindow && static_cast<HWND>(p1) == mainWindow;
        // The desktop gets 0 for its own bar, and also for a handle that is no menu. The frame
        // test comes first because IsMenu could accept the frame window's number.
        const HMENU menu = !frame && IsMenu(static_cast<HMENU>(p1)) ? static_cast<HMENU>(p1) : 0;
        message == OM_HOST_MERGE_MENU ? desktop->MergeMenu(menu) : desktop->UnmergeMenu(menu);
      }
      return 1;
    case OM_HOST_DRAW_MENU_BAR:
      if (desktop) desktop->RedrawMenuBar();
      return 1;
    case OM_HOST_WINDOW_GONE:
      if (desktop) desktop->WindowGone(static_cast<HWND>(p1));
      return 1;
    case OM_HOST_COMMAND:
      return desktop ? desktop->HostCommand(LOWORD(p1)) : 0;
    case OM_HOST_GET_FONT:
      return desktop ? desktop->Font() : 0;
    // Children always draw their icons; nothing else of these is the host's to keep.
    case OM_HOST_ANSWER_73:
    case OM_HOST_ANSWER_87:
    case OM_HOST_GET_PALETTE:
      return 0;
    case OM_HOST_CLICK_OUTSIDE:
    case OM_HOST_MENU_SELECT:
    case OM_HOST_MAY_CLOSE:
    case OM_HOST_ANSWER_115:
    case OM_HOST_ENABLE_COMMAND:
      return 1;
    case OM_HOST_BEGIN_BUSY:
    case OM_HOST_END_BUSY:
    case OM_HOST_PROGRESS_TEXT:
    case OM_HOST_STATUS_TEXT:
    case OM_HOST_RESTORE_STATUS:
      return StatusMessage(message, p1);
    case OM_HOST_ADD_ENTRY: {
      const auto* record = reinterpret_cast<const HostEntryRecord*>(p1);
      if (IsNullObjectId(record)) return 0;
      const auto* help = reinterpret_cast<const HostEntryHelp*>(p2);
      HostEntry entry;
      // The handle is what the caller later needs for OM_HOST_REMOVE_ENTRY and the host for
      // ChooseHostEntry; positions in the list shift when an entry is removed.
      entry.handle = nextEntry++;
      entry.text = IsNullObjectId(record->text) ? std::string() : std::string(record->text);
      entry.message = record->message;
      entry.objectId = record->objectId;
      // The help record is optional; without it the entry keeps its default help and context.
      if (!IsNullObjectId(help)) {
        entry.help = IsNullObjectId(help->text) ? std::string() : std::string(help->text);
        entry.context = help->context;
      }
      entries.push_back(entry);
      // Updated before the desktop is told, so that it reads a matching count and list.
      state.entries = entries.size();
      if (desktop) desktop->EntriesChanged();
      return entry.handle;
    }
    case OM_HOST_REMOVE_ENTRY: {
      auto it =
          std::find_if(entries.begin(), entries.end(), [&](const HostEntry& e) { return e.handle == LOWORD(p1); });
      if (it == entries.end()) return 0;
      entries.erase(it);
      state.entries = entries.size();
      if (desktop) desktop->EntriesChanged();
      return 1;
    }
    case OM_HOST_DIALOG: {
      HWND window = LOWORD(p1);
      // Removing the window first keeps it from being listed twice. With a non-zero p2 it moves to
      // the end of the list, with 0 it just leaves.
      std::erase(state.dialogs, window);
      if (p2) state.dialogs.push_back(window);
      return 1;
    }
    case OM_HOST_TRAP_LINE: {
      if (IsNullObjectId(reinterpret_cast<const void*>(p1))) return 0;
      state.trapLines.push_back({TextOf(p1), static_cast<COLORREF>(p2)});
      // One line is added at a time, so dropping the oldest one is enough to get back to the
      // limit.
      if (state.trapLines.size() > kTrapLineLimit) state.trapLines.pop_front();
      if (desktop) desktop->TrapLineAdded(state.trapLines.back());
      return 1;
    }
    default:
      return QVLeaf::OnMessage(senderId, message, p1, p2);
  }
}

// Changes the status state and then lets the desktop refresh its status line. It is reached from
// the host object and from the class object, and it answers 1 even if nothing changed.
LRESULT TolvexHost::StatusMessage(WORD message, LPARAM p1) {
  switch (message) {
    case OM_HOST_BEGIN_BUSY:
      ++state.busyNesting;
      break;
    case OM_HOST_END_BUSY:
      // A surplus end message leaves the count at 0. After two begins and one end the count is 1,
      // so the progress text stays until the second end.
      if (state.busyNesting) --state.busyNesting;
      if (!state.busyNesting) state.progressText.clear();
      break;
    case OM_HOST_PROGRESS_TEXT:
      // Stored even when nothing is busy, but StatusLine shows it just while the nesting count is
      // above 0.
      state.progressText = TextOf(p1);
      break;
    case OM_HOST_STATUS_TEXT:
      state.statusTexts.push_back(TextOf(p1));
      // The oldest text goes first: the 65th push brings the size to 65, and the first text is
      // erased to return to 64.
      if (state.statusTexts.size() > kStatusDepth) state.statusTexts.erase(state.statusTexts.begin());
      break;
    case OM_HOST_RESTORE_STATUS:
      if (!state.statusTexts.empty()) state.statusTexts.pop_back();
      break;
  }
  if (desktop) desktop->StatusChanged();
  return 1;
}

void SetMainWindow(HWND window) { mainWindow = window; }
void SetDesktop(HostDesktop* d) { desktop = d; }

HostState Host() {
  auto* host = FirstInstance<TolvexHost>(kHostClass);
  return host ? host->state : HostState{};
}

// Cuts the status texts back to an earlier depth, for texts that were never restored. With five
// texts and a depth of 2 the newest three are dropped; with two or fewer nothing happens and the
// desktop isn't told.
void SetStatusDepth(size_t depth) {
  auto* host = FirstInstance<TolvexHost>(kHostClass);
  if (!host || host->state.statusTexts.size() <= depth) return;
  host->state.statusTexts.resize(depth);
  if (desktop) desktop->StatusChanged();
}

std::vector<HostEntry> HostEntries() {
  auto* host = FirstInstance<TolvexHost>(kHostClass);
  return host ? host->entries : std::vector<HostEntry>{};
}

bool ChooseHostEntry(WORD handle) {
  auto* host = FirstInstance<TolvexHost>(kHostClass);
  if (!host) return false;
  auto it =
      std::find_if(host->entries.begin(), host->entries.end(), [&](const HostEntry& e) { return e.handle == handle; });
  if (it == host->entries.end()) return false;
  // Copied because the object that receives the message may add or remove entries, which would
  // make the iterator invalid.
  const HostEntry entry = *it;
  // The true answer means that the entry was found and its message sent; the object's own reply is
  // not looked at.
  host->Send(entry.objectId, entry.message);
  return true;
}

// The class object relays the busy and status messages to the host object, for the plug-ins that
// address the class.
LRESULT TolvexHostClass::OnMessage(DWORD senderId, WORD message, LPARAM p1, LPARAM p2) {
  switch (message) {
    case OM_HOST_BEGIN_BUSY:
    case OM_HOST_END_BUSY:
    case OM_HOST_PROGRESS_TEXT:
    case OM_HOST_STATUS_TEXT:
    case OM_HOST_RESTORE_STATUS:
      // Calls the host object's method directly; without a host object the message is answered
      // with 0.
      if (auto* host = FirstInstance<TolvexHost>(kHostClass)) return host->StatusMessage(message, p1);
      return 0;
    default:
      return HostClass<TolvexHost>::OnMessage(senderId, message, p1, p2);
  }
}

}  // namespace hostobjects
