// The SNMP settings of the product INI file as a new agent record.
//
// [SNMP] community (default "vexlor": hex-colon form or characters, up to 128), retrycount (3),
// timeout (5 s), polling (10 s), refresh (0). A time-out of 0 becomes 5 s and one above what a
// request's 16 bits carry becomes 65,535 ms; a polling interval outside 1 to 65,535 ms becomes
// 10 ms, which the browser takes for no polling; retries or refresh above 255 become 5.
#pragma once

#include "wintypes.h"

class UserStat;

inline constexpr DWORD kTimeoutFallbackMs = 5000;
inline constexpr DWORD kTimeoutLimitMs = 65535;
inline constexpr DWORD kPollingFallbackMs = 10;

// fromSnmpSection 1 reads the community from [SNMP], 0 from [IP Discovery]. The caller owns the
// record; null only when it cannot be allocated.
UserStat* ReadSnmpSettings(int fromSnmpSection);
