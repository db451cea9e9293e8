// A walk of everything a local snmpd serves, one get-next at a time, from a broker object through
// PORTKEEP and PORTKEP2, against `snmpwalk -v1` of the same agent. Goal: the ratio of the two times
// at most 1.05.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "om_messages.h"
#include "road.h"

namespace {

constexpr char kCommunity[] = "pkeep-bench";

Road& TheRoad() {
  static auto road = std::make_unique<Road>(kCommunity, DEFAULT_BOOK);
  return *road;
}

void BM_WalkThroughPortkeep(benchmark::State& state) {
  Road& road = TheRoad();
  if (!road.Error().empty()) {
    state.SkipWithError(road.Error().c_str());
    return;
  }
  size_t objects = 0;
  for (auto _ : state) {
    // The walk runs in the host task, as an agent window's would: one get-next after the other.
    road.Do([&] {
      TestClient& client = NewTestClient();
      objects = 0;
      std::vector<DWORD> at = {1, 3};
      for (;;) {
        const Received* r = road.Ask(client, 1, at);
        if (!r || r->message != om::snmp_client::OM_SNMP_REPLY) break;
        auto reply = Road::Decode(*r);
        client.received.clear();
        if (!reply || reply->GetErrorStatus() != 0 || reply->GetVarCount() != 1) break;
        const SnmpVar& v = *reply->GetVar(0);
        at.assign(v.GetOidData(), v.GetOidData() + v.GetOidLength());
        ++objects;
      }
    });
  }
  state.counters["objects"] = static_cast<double>(objects);
}

void BM_SnmpwalkV1(benchmark::State& state) {
  Road& road = TheRoad();
  if (!road.Error().empty()) {
    state.SkipWithError(road.Error().c_str());
    return;
  }
  const std::string out = (road.Dir() / "snmpwalk.out").string();
  for (auto _ : state)
    peers::Run({"snmpwalk", "-v1", "-c", kCommunity, "-On", "-t", "2", "127.0.0.1:" + std::to_string(road.AgentPort()),
                ".1.3"},
               std::chrono::seconds(60), out);
}

BENCHMARK(BM_WalkThroughPortkeep)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_SnmpwalkV1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace
