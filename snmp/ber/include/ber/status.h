// Statuses of the SNMPv1 BER codec. They lie in a range of their own, clear of the SNMP error
// statuses (1-5), the transport's statuses (257-266) and the request engine's refusals (337-341),
// so a caller that passes one on can never have it read as one of those.
#pragma once

#include <cstdint>

namespace ber {

enum class Status : uint32_t {
  Ok = 0,
  Truncated = 4101,         // a length runs past the end of its input or enclosing sequence
  IndefiniteLength = 4102,  // length octet 0x80: not allowed in SNMP
  OverlongLength = 4103,    // more than four length octets, or the reserved form 0xFF
  WrongTag = 4104,          // a tag other than the one the grammar allows at that place
  TrailingBytes = 4105,     // bytes left over inside a sequence or after the message
  IntegerRange = 4106,      // an integer without octets or one that does not fit its type
  ArcRange = 4107,          // an identifier arc above 32 bits
  TooManyArcs = 4108,       // more arcs than kMaxArcs
  BadOid = 4109,            // an empty identifier, a padded or unterminated arc, an arc pair BER cannot carry
  BadNull = 4110,           // a NULL with content
  BadIpAddress = 4111,      // an IpAddress that is not four octets
  BadVersion = 4112,        // a version other than SNMPv1 (0)
  BadEnumeration = 4113,    // error-status outside 0-5 or generic-trap outside 0-6
  BadValue = 4114,          // encoder: a binding whose syntax or value the message cannot carry
};

const char* StatusText(Status s);

}  // namespace ber
