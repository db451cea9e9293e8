// Arbitrary blocks through COMUNIT2SNMPREQ; whatever decodes must free cleanly, and when it can be
// encoded again it must decode to the same number of bindings.
#include <cstdlib>

#include "bercode.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 0xFFFF) return 0;
  SnmpReq* r = nullptr;
  if (COMUNIT2SNMPREQ(data, static_cast<WORD>(size), &r) != BERCODE_OK) return 0;
  LPVOID unit = nullptr;
  WORD length = 0;
  if (SNMPREQ2COMUNIT(r, &unit, &length) == BERCODE_OK) {
    SnmpReq* again = nullptr;
    if (COMUNIT2SNMPREQ(unit, length, &again) != BERCODE_OK || again->GetVarCount() != r->GetVarCount()) abort();
    RELEASESNMPREQ(again);
    RELEASECOMUNIT(unit);
  }
  RELEASESNMPREQ(r);
  return 0;
}
