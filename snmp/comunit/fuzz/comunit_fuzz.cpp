// Takes arbitrary blocks apart; whatever is accepted must pack back to the same bytes.
#include <cstdlib>
#include <cstring>

#include "comunit.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ComUnit unit;
  size_t extent = 0;
  if (TakeApartComUnit({data, size}, unit, &extent) != ComUnitStatus::Ok) return 0;
  if (extent > size || extent != ComUnitSize(unit)) abort();
  std::vector<uint8_t> packed;
  if (PackComUnit(unit, packed) != ComUnitStatus::Ok || memcmp(packed.data(), data, extent) != 0) abort();
  return 0;
}
