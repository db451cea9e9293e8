#include <cstring>

#include "host_class.h"
#include "host_messages.h"
#include "host_objects.h"
#include "windows.h"

namespace hostobjects {

using namespace om::help;

LRESULT HelpManager::OnMessage(DWORD senderId, WORD message, LPARAM p1, LPARAM p2) {
  switch (message) {
    case OM_HELP_REGISTER: {
      // p1 is the module's help title text, p2 its help name.
      const auto* helpName = reinterpret_cast<const char*>(p2);
      DWORD id = nextHelpId++;
      state.registered.emplace_back(id, IsNullObjectId(helpName) ? "" : helpName);
      return id;
    }
    case OM_HELP_UNREGISTER:
      for (auto it = state.registered.begin(); it != state.registered.end(); ++it)
        if (it->first == static_cast<DWORD>(p1)) {
          state.registered.erase(it);
          return 1;
        }
      return 0;
    case OM_HELP_GET_CONTEXT: {
      auto* id = reinterpret_cast<DWORD*>(p1);
      auto* context = reinterpret_cast<DWORD*>(p2);
      if (IsNullObjectId(id) || IsNullObjectId(context)) return 0;
      std::memcpy(id, &state.helpId, 4);
      std::memcpy(context, &state.context, 4);
      return 1;
    }
    case OM_HELP_SET_CONTEXT:
      state.helpId = static_cast<DWORD>(p1);
      state.context = static_cast<DWORD>(p2);
      state.contexts.emplace_back(state.helpId, state.context);
      return 1;
    case OM_HELP_SHOW:
      return Show(static_cast<DWORD>(p1), static_cast<DWORD>(p2));
    case OM_HELP_COMMAND:
      return Show(state.helpId, state.context);
    case OM_HELP_ENTER_MODE:
      state.helpMode = true;
      return 1;
    case OM_HELP_CURSOR_POS:  // 1 in help mode (the window objects' test); no position otherwise
      return state.helpMode ? 1 : 0;
    case OM_HELP_SYSTEM_COMMAND:
      // In help mode a system command shows its help instead of being carried out.
      if (!state.helpMode) return 0;
      Show(state.helpId, static_cast<DWORD>(p1) & 0xFFF0);
      return 1;
    case OM_HELP_SET_CURSOR:  // the cursor is left to the dialog
      return 0;
    default:
      return QVLeaf::OnMessage(senderId, message, p1, p2);
  }
}

// There are no help files: the stand-in says in the status line which module's help and which
// context were asked for (a box would hold up the caller, which expects help to come up beside it),
// and help mode ends with it.
LRESULT HelpManager::Show(DWORD helpId, DWORD context) {
  state.shown.emplace_back(helpId, context);
  state.helpMode = false;
  std::string module = "Tolvex";
  for (const auto& [id, name] : state.registered)
    if (id == helpId && !name.empty()) module = name;
  char text[160];
  wsprintf(text, "Help for %s, context 0x%lX (no help files are installed)", module.c_str(),
           static_cast<unsigned long>(context));
  state.lastShown = text;
  NotifyStatusChanged();
  return 1;
}

HelpState Help() {
  // Without an instance the answer is an empty state, not an error.
  auto* help = FirstInstance<HelpManager>(kHelpClass);
  return help ? help->state : HelpState{};
}

}  // namespace hostobjects
