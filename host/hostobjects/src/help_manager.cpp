#include <cstring>

#include "host_class.h"
#include "host_messages.h"
#include "host_objects.h"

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
      state.shown.emplace_back(static_cast<DWORD>(p1), static_cast<DWORD>(p2));
      return 1;
    case OM_HELP_COMMAND:
      state.shown.emplace_back(state.helpId, state.context);
      return 1;
    case OM_HELP_CURSOR_POS:  // not in help mode: no position
    case OM_HELP_SET_CURSOR:  // the cursor is left to the dialog
      return 0;
    default:
      return QVLeaf::OnMessage(senderId, message, p1, p2);
  }
}

HelpState Help() {
  auto* help = FirstInstance<HelpManager>(kHelpClass);
  return help ? help->state : HelpState{};
}

}  // namespace hostobjects
