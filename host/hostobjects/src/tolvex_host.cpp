#include <algorithm>

#include "host_class.h"
#include "host_messages.h"
#include "host_objects.h"
#include "windows.h"

namespace hostobjects {

using namespace om::host;

namespace {
HWND mainWindow = 0;

std::string TextOf(LPARAM p) {
  const auto* text = reinterpret_cast<const char*>(p);
  return IsNullObjectId(text) ? std::string() : std::string(text);
}
}  // namespace

LRESULT TolvexHost::OnMessage(DWORD senderId, WORD message, LPARAM p1, LPARAM p2) {
  switch (message) {
    case OM_HOST_GET_WINDOW:
      return IsWindow(mainWindow) ? mainWindow : 0;
    // No desktop windows yet beyond the main one: no MDI client, palette or current container.
    case OM_HOST_ANSWER_73:
    case OM_HOST_GET_MDI_CLIENT:
    case OM_HOST_CURRENT_OBJECT:
    case OM_HOST_ANSWER_87:
    case OM_HOST_GET_PALETTE:
      return 0;
    case OM_HOST_BEGIN_BUSY:
      ++state.busyNesting;
      return 1;
    case OM_HOST_END_BUSY:
      if (state.busyNesting) --state.busyNesting;
      return 1;
    case OM_HOST_PROGRESS_TEXT:
      state.progressText = TextOf(p1);
      return 1;
    case OM_HOST_ENABLE_COMMAND:
      return 1;
    case OM_HOST_ADD_ENTRY:
      if (IsNullObjectId(reinterpret_cast<const void*>(p1))) return 0;
      entryHandles.push_back(nextEntry);
      state.entries = entryHandles.size();
      return nextEntry++;
    case OM_HOST_REMOVE_ENTRY: {
      auto it = std::find(entryHandles.begin(), entryHandles.end(), LOWORD(p1));
      if (it == entryHandles.end()) return 0;
      entryHandles.erase(it);
      state.entries = entryHandles.size();
      return 1;
    }
    case OM_HOST_DIALOG: {
      HWND window = LOWORD(p1);
      std::erase(state.dialogs, window);
      if (p2) state.dialogs.push_back(window);
      return 1;
    }
    case OM_HOST_STATUS_TEXT:
      state.statusTexts.push_back(TextOf(p1));
      return 1;
    case OM_HOST_RESTORE_STATUS:
      if (!state.statusTexts.empty()) state.statusTexts.pop_back();
      return 1;
    case OM_HOST_TRAP_LINE:
      if (IsNullObjectId(reinterpret_cast<const void*>(p1))) return 0;
      state.trapLines.push_back(TextOf(p1));
      if (state.trapLines.size() > kTrapLineLimit) state.trapLines.pop_front();
      return 1;
    default:
      return QVLeaf::OnMessage(senderId, message, p1, p2);
  }
}

void SetMainWindow(HWND window) { mainWindow = window; }

HostState Host() {
  auto* host = FirstInstance<TolvexHost>(kHostClass);
  return host ? host->state : HostState{};
}

}  // namespace hostobjects
