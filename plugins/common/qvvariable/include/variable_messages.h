// Message numbers of every pollable variable.
#pragma once

#include "om_messages.h"

namespace om {

// Every pollable variable ("Snmp Var", the Windows variables).
namespace variable {
using namespace object;
inline constexpr Message OM_VAR_SET_INTERVAL = 33;
inline constexpr Message OM_VAR_GET_VALUE = 34;
inline constexpr Message OM_VAR_GET_ADDRESS = 35;
inline constexpr Message OM_VAR_STATE_CHANGED = state::OM_VAR_STATE_CHANGED;
}  // namespace variable

}  // namespace om
