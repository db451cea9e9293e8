// Agent addresses from what the operator types, and agent names from addresses, through the hosts
// table that [UDP] hostsTable names ("*": none).
#pragma once

#include "wintypes.h"

// The 4 address bytes (packet order) as a 32-bit value; 0 after a task-modal warning.
DWORD LookUpHostAddress(LPCSTR name);
// At most 127 characters: the hosts table's name when asked and found, else the dotted address.
BOOL LookUpHostName(DWORD address, LPSTR text, BOOL useHostsTable);
