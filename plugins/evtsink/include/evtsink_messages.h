// Message numbers of EVTSINK's "SNMP Trap Maintainer".
#pragma once

#include "snmp_server_messages.h"

namespace om {

// The "SNMP Trap Maintainer" object and its class.
namespace trap_maintainer {
using namespace snmp_client;
inline constexpr Message OM_MAINTAINER_RESYNC = 41;     // to the class
inline constexpr Message OM_MAINTAINER_SUBSCRIBE = 378;
inline constexpr Message OM_MAINTAINER_UNSUBSCRIBE = 379;
}  // namespace trap_maintainer

}  // namespace om
