/*
 * Turns the INI entries into a new agent record. The entries are read first, the community text is
 * converted to bytes, and only then is the record allocated and filled, with out-of-range numbers
 * replaced on the way.
 */
#include "snmp_settings.h"

#include <algorithm>
#include <new>

#include "ini_access.h"
#include "mib_access.h"
#include "user_stat.h"
#include "windows.h"

namespace {

WORD ReadWord(LPCSTR key, int deflt) { return static_cast<WORD>(ReadIniInt("SNMP", key, deflt)); }

}  // namespace

UserStat* ReadSnmpSettings(int fromSnmpSection) {
  char text[129];
  ReadIniString(fromSnmpSection ? "SNMP" : "IP Discovery", "community", "vexlor", text, sizeof text);
  const WORD retries = ReadWord("retrycount", 3);
  // The largest WORD times 1000 is 65,535,000, which fits a DWORD, so the limits below see the
  // true product.
  const DWORD timeout = DWORD(ReadWord("timeout", 5)) * 1000;
  const DWORD polling = DWORD(ReadWord("polling", 10)) * 1000;
  const WORD refresh = ReadWord("refresh", 0);

  BYTE community[128];
  UINT length = MibAccess::TextToOctets(text, community, sizeof community);
  // No bytes means the text was empty or could not be converted; the default community then takes
  // its place.
  if (length == 0) {
    static const BYTE kDefault[] = {'v', 'e', 'x', 'l', 'o', 'r'};
    std::copy(kDefault, kDefault + sizeof kDefault, community);
    length = sizeof kDefault;
  }

  auto* stat = new (std::nothrow) UserStat;
  if (!stat) return nullptr;
  // The fallback counts milliseconds like the value it stands for, and a time-out is clamped to
  // what the request's 16-bit field can carry rather than wrapped.
  stat->SetTimeout(timeout == 0 ? kTimeoutFallbackMs : (timeout > kTimeoutLimitMs ? kTimeoutLimitMs : timeout));
  // 10 s gives 10,000 and is kept, while 66 s gives 66,000, beyond the limit, and becomes 10.
  stat->SetPolling(polling >= 1 && polling <= 65535 ? polling : kPollingFallbackMs);
  stat->SetRetries(static_cast<BYTE>(retries <= 255 ? retries : 5));
  stat->SetRefresh(refresh <= 255 ? refresh : 5);
  stat->SetCommunity(new OctetString(community, static_cast<int>(length)));
  return stat;
}
