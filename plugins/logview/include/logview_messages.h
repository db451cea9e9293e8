// Message numbers of LOGVIEW's "Trap Browser".
#pragma once

#include "om_messages.h"

namespace om {

// The "Trap Browser" object of the trap database browser.
namespace trap_browser {
using namespace object;
inline constexpr Message OM_BROWSER_CREATE = 174;
inline constexpr Message OM_BROWSER_OPEN = 175;
inline constexpr Message OM_BROWSER_APPEND_TRAP = 176;
inline constexpr Message OM_BROWSER_SELECT = 177;
inline constexpr Message OM_BROWSER_QUERY_WINDOW = 178;
}  // namespace trap_browser

}  // namespace om
