// Message numbers of OIDSCOPE's objects: "SNMP GETS", "SNMP TAB" and the SNMP browser's windows.
#pragma once

#include "om_messages.h"
#include "snmp_server_messages.h"

namespace om {

// The "SNMP GETS" polling object.
namespace gets {
using namespace snmp_client;
inline constexpr Message OM_GETS_FIRST_VALUE = 377;
inline constexpr Message OM_GETS_NEXT_VALUE = 378;
inline constexpr Message OM_GETS_VALUE_AT = 379;
inline constexpr Message OM_GETS_SET_INTERVAL = 380;
inline constexpr Message OM_GETS_SET_TIMEOUT = 381;
inline constexpr Message OM_GETS_SET_RETRIES = 382;
inline constexpr Message OM_GETS_SET_COMMUNITY = 383;
inline constexpr Message OM_GETS_GET_REQUEST = 384;
inline constexpr Message OM_GETS_POLL = 385;
inline constexpr Message OM_GETS_GET_ADDRESS = 386;
inline constexpr Message OM_GETS_SET_POLLING = 387;
}  // namespace gets

// The "SNMP TAB" table object, also a view of the host's grid viewer.
namespace tab {
using namespace snmp_client;
inline constexpr Message OM_TAB_MATCH_ADDRESS = 178;
inline constexpr Message OM_OBJECT_STATE_CHANGED = state::OM_OBJECT_STATE_CHANGED;
inline constexpr Message OM_TAB_ROWS_DONE = 185;
inline constexpr Message OM_TAB_SWEEP_DONE = 187;
inline constexpr Message OM_TAB_POLL = 188;
inline constexpr Message OM_TAB_EDIT_DONE = 189;
inline constexpr Message OM_TAB_WATCHDOG = 191;
inline constexpr Message OM_TAB_SWEEP_PAUSE = 192;
inline constexpr Message OM_TAB_GET_SETTINGS = 377;
inline constexpr Message OM_TAB_SET_SETTINGS = 378;
inline constexpr Message OM_TAB_REFRESH = 379;
inline constexpr Message OM_TAB_ADD_LINE = 380;
inline constexpr Message OM_TAB_DROP_LINE = 381;
inline constexpr Message OM_TAB_CREATE_ROW = 382;
inline constexpr Message OM_TAB_GET_MODE = 383;
inline constexpr Message OM_TAB_SET_MODE = 384;
inline constexpr Message OM_TAB_GET_ADDRESS = 385;
}  // namespace tab

// The SNMP browser's windows and class.
namespace browser_window {
using namespace object;
inline constexpr Message OM_BRWIN_OPEN = 94;
inline constexpr Message OM_BRWIN_HAS_ADDRESS = 174;
inline constexpr Message OM_BRWIN_REFRESH = 186;
inline constexpr Message OM_BRWIN_SET_IDLE = 190;
}  // namespace browser_window

namespace browser_class {
using namespace classobj;
inline constexpr Message OM_FIND_BROWSER_WINDOWS = 82;
}  // namespace browser_class

}  // namespace om
