// COMUNIT2SNMPREQ building the whole SnmpReq (and freeing it) for a GetResponse with 10 bindings,
// and SNMPREQ2COMUNIT encoding the same request.
#include <benchmark/benchmark.h>

#include "../tests/request_builders.h"
#include "bercode.h"

namespace {

// Encodes the request once, outside any timing, and copies the unit into a vector so that the
// block can be released here.
std::vector<uint8_t> ResponseUnit() {
  auto r = NewRequest(SNMP_PDU_RESPONSE);
  r->requestId = 0x1F2E3D4C;
  AddInterfaceRow(*r);
  LPVOID unit = nullptr;
  WORD length = 0;
  if (SNMPREQ2COMUNIT(r.get(), &unit, &length) != BERCODE_OK) abort();
  std::vector<uint8_t> out(static_cast<uint8_t*>(unit), static_cast<uint8_t*>(unit) + length);
  RELEASECOMUNIT(unit);
  return out;
}

void BM_ComUnit2SnmpReqGetResponse10(benchmark::State& state) {
  const std::vector<uint8_t> unit = ResponseUnit();
  for (auto _ : state) {
    SnmpReq* r = nullptr;
    if (COMUNIT2SNMPREQ(unit.data(), static_cast<WORD>(unit.size()), &r) != BERCODE_OK) state.SkipWithError("decode");
    // Keeps the compiler from treating the result as unused; the release that follows is part of
    // the measured time.
    benchmark::DoNotOptimize(r);
    RELEASESNMPREQ(r);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ComUnit2SnmpReqGetResponse10);

void BM_SnmpReq2ComUnitGetResponse10(benchmark::State& state) {
  // Built once before the loop, so only encoding and releasing are timed. NewRequest has to supply
  // a UDP transport, a four-byte address and a community, or the encoder refuses the request.
  auto r = NewRequest(SNMP_PDU_RESPONSE);
  AddInterfaceRow(*r);
  for (auto _ : state) {
    LPVOID unit = nullptr;
    WORD length = 0;
    if (SNMPREQ2COMUNIT(r.get(), &unit, &length) != BERCODE_OK) state.SkipWithError("encode");
    benchmark::DoNotOptimize(unit);
    RELEASECOMUNIT(unit);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SnmpReq2ComUnitGetResponse10);

}  // namespace
