// Message numbers of the "SNMP Server" object, and those it sends its clients and trap subscribers.
#pragma once

#include "om_messages.h"

namespace om {

// The "SNMP Server" object.
namespace snmp_server {
using namespace object;
inline constexpr Message OM_SNMP_SUBMIT = 276;               // cookie, far block {size; ComUnit}
inline constexpr Message OM_SNMP_CONNECT = 277;
inline constexpr Message OM_SNMP_DISCONNECT = 278;
inline constexpr Message OM_SNMP_PING = 280;
inline constexpr Message OM_SNMP_GET_LOCAL_ADDRESS = 281;
inline constexpr Message OM_SNMP_GET_DEFAULT_ADDRESS = 282;
inline constexpr Message OM_TRAP_SUBSCRIBE = 283;
inline constexpr Message OM_TRAP_UNSUBSCRIBE = 284;
}  // namespace snmp_server

// What the SNMP server sends its clients (agent windows, "SNMP GETS", "SNMP TAB") and its trap
// subscribers ("SNMP Trap Maintainer").
namespace snmp_client {
using namespace object;
inline constexpr Message OM_SNMP_REPLY = 174;           // cookie, far reply block
inline constexpr Message OM_SNMP_FAILED = 175;          // cookie, status
inline constexpr Message OM_SNMP_REPLY_LOST = 176;      // cookie, requester id
inline constexpr Message OM_SNMP_SERVER_CLOSING = 279;
inline constexpr Message OM_TRAP = 377;                 // far block {size; ComUnit} of a trap
}  // namespace snmp_client

}  // namespace om
