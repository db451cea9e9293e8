// Message numbers of NETWARD's agent windows and their class.
#pragma once

#include "om_messages.h"
#include "snmp_server_messages.h"

namespace om {

// Agent windows of the SNMP manager, and the manager's class.
namespace agent_window {
using namespace snmp_client;
inline constexpr Message OM_AW_DISCARD_OBJECT = 36;
inline constexpr Message OM_AW_DISCARD_RESULT = 37;
inline constexpr Message OM_AW_REQUEST_VARIABLES = 38;
inline constexpr Message OM_AW_HAS_ADDRESS = 178;
inline constexpr Message OM_OBJECT_STATE_CHANGED = state::OM_OBJECT_STATE_CHANGED;
inline constexpr Message OM_TAB_CREATED = 184;          // from the "SNMP TAB" it opened
inline constexpr Message OM_AW_REPORT_START = 377;
inline constexpr Message OM_AW_REPORT_LINE = 378;
inline constexpr Message OM_AW_GET_ADDRESS = 381;
inline constexpr Message OM_AW_CHECK_ORIGIN = 382;
inline constexpr Message OM_AW_WATCHDOG = 383;
inline constexpr Message OM_AW_SET_USER_WORD = 384;
}  // namespace agent_window

namespace agent_manager {
using namespace classobj;
inline constexpr Message OM_FIND_AGENT_WINDOWS = 82;    // far TypedAddress
inline constexpr Message OM_OPEN_AGENT = 380;           // IPv4 address, flags
}  // namespace agent_manager

}  // namespace om
