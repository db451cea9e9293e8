// Message numbers of ALERTVOY's objects: the trap manager, "Trap Agent", "Severity" and the actions.
#pragma once

#include "om_messages.h"

namespace om {

// The trap manager, the first instance of "AlertVoyager".
namespace trap_manager {
using namespace object;
inline constexpr Message OM_TRAP_EVENT = 32;         // far TrapEvent
inline constexpr Message OM_GET_SEVERITY_COLOR = 33;
inline constexpr Message OM_OPEN_TRAP_DIALOG = 34;
inline constexpr Message OM_GET_SEVERITY_NAME = 35;
inline constexpr Message OM_SHOW_TRAP_BROWSER = 37;
}  // namespace trap_manager

// "Trap Agent" objects and their class.
namespace trap_agent {
using namespace object;
inline constexpr Message OM_AGENT_LIST_TRAPS = 32;
inline constexpr Message OM_AGENT_GET_TRAP = 33;
inline constexpr Message OM_AGENT_GET_SEVERITY = 34;
inline constexpr Message OM_AGENT_SET_SEVERITY = 35;
inline constexpr Message OM_AGENT_GET_ACTIONS = 36;
inline constexpr Message OM_AGENT_SET_ACTIONS = 37;
inline constexpr Message OM_AGENT_GET_DESCRIPTION = 38;
inline constexpr Message OM_AGENT_DELETE_TRAP = 39;
inline constexpr Message OM_AGENT_ADD_TRAP = 40;
inline constexpr Message OM_AGENT_IS_ENABLED = 41;
inline constexpr Message OM_AGENT_SET_ENABLED = 42;
inline constexpr Message OM_AGENT_SET_TRAP_NAME = 43;
inline constexpr Message OM_AGENT_SET_NAME = 44;
inline constexpr Message OM_AGENT_GET_NAME = 45;
}  // namespace trap_agent

namespace trap_agent_class {
using namespace classobj;
inline constexpr Message OM_CREATE_FROM_BLOCK = 82;  // far TrapTableBlock
}  // namespace trap_agent_class

// "Severity" objects.
namespace severity {
using namespace object;
inline constexpr Message OM_SEVERITY_SET_RECORD = 32;
inline constexpr Message OM_SEVERITY_GET_RECORD = 33;
inline constexpr Message OM_SEVERITY_SET_ACTIONS = 34;
inline constexpr Message OM_SEVERITY_GET_ACTIONS = 35;
}  // namespace severity

// Actions ("Warning Sounds", "Trap Window", "Trap Database", "Run External Program", "Send an MHS
// message") and their classes.
namespace action {
using namespace object;
inline constexpr Message OM_ACTION_EXECUTE = 32;     // far TrapEvent
inline constexpr Message OM_ACTION_GET_USE_COUNT = 33;
inline constexpr Message OM_ACTION_ADD_USE = 34;
inline constexpr Message OM_ACTION_CONFIGURE = 35;   // parent window
}  // namespace action

namespace action_class {
using namespace classobj;
inline constexpr Message OM_ACTION_CLASS_USER_MADE = 82;
inline constexpr Message OM_ACTION_CREATE_DEFAULTS = 83;
}  // namespace action_class

}  // namespace om
