// Statuses with which an SNMP operation ends, beside the SNMP error statuses (1 to 5) and the
// transport's (257 to 266), and the language texts that tell the operator about each.
#pragma once

#include "wintypes.h"

enum : DWORD {
  ENGINE_NO_MEMORY = 257,          // also: a reply that cannot be decoded, a request that cannot be encoded
  ENGINE_TIMEOUT = 258,
  ENGINE_REPLY_LOST = 264,         // the server could not hand the reply over
  ENGINE_NO_SERVER = 337,          // no SNMP server, or the post to it failed
  ENGINE_NAME_OUT_OF_ORDER = 339,  // a get-next answered a name that does not follow the one asked
  ENGINE_NOT_CURRENT = 341,        // the agent's connection is not the current one
};

// The language text of a status, 0 for a status no text covers (an internal error).
WORD StatusTextNumber(DWORD status);

// Language text of INTERNALERROR for a status without a text of its own, and its code.
inline constexpr WORD kInternalErrorText = 525;
inline constexpr DWORD kInternalErrorCode = 8452;
