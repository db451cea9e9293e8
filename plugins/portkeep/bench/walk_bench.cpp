// A walk of everything a local snmpd serves (.1.3), one get-next at a time, from a broker object
// through PORTKEEP and PORTKEP2, against `snmpwalk -v1` of the same agent and subtree. Goal: the
// ratio of the two times at most 1.05.
//
// After one walk of each to warm the agent's caches, every repetition walks with snmpwalk and then
// through PORTKEEP, so that both see the machine in the same state; the median of the repetitions is
// the figure. Both are timed from the first request to the last: the road inside the host task,
// snmpwalk from outside less its start-up (the median time of a walk of one object).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "peers/snmpwalk_timing.h"
#include "road.h"
#include "snmp_server_messages.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr char kCommunity[] = "pkeep-bench";

struct Walked {
  size_t objects = 0;
  double seconds = 0;
};

Road& TheRoad() {
  static auto road = std::make_unique<Road>(kCommunity, DEFAULT_BOOK);
  return *road;
}

// The walk runs in the host task, as an agent window's would: one get-next after the other.
Walked WalkThroughPortkeep(Road& road) {
  Walked w;
  road.Do([&] {
    TestClient& client = NewTestClient();
    std::vector<DWORD> at = {1, 3};
    const auto start = Clock::now();
    for (;;) {
      const Received* r = road.Ask(client, 1, at);
      if (!r || r->message != om::snmp_client::OM_SNMP_REPLY) break;
      auto reply = Road::Decode(*r);
      client.received.clear();
      if (!reply || reply->GetErrorStatus() != 0 || reply->GetVarCount() != 1) break;
      const SnmpVar& v = *reply->GetVar(0);
      at.assign(v.GetOidData(), v.GetOidData() + v.GetOidLength());
      ++w.objects;
    }
    w.seconds = std::chrono::duration<double>(Clock::now() - start).count();
  });
  return w;
}

// snmpwalk as a process, its start-up included; objects are the lines of its numeric output.
Walked Snmpwalk(Road& road, const std::string& subtree) {
  const peers::SnmpwalkRun run = peers::TimeSnmpwalk(kCommunity, "127.0.0.1:" + std::to_string(road.AgentPort()), subtree);
  return Walked{run.objects, run.seconds};
}

void BM_WalkThroughPortkeepVsSnmpwalk(benchmark::State& state) {
  Road& road = TheRoad();
  if (!road.Error().empty()) {
    state.SkipWithError(road.Error().c_str());
    return;
  }
  static const double startup = peers::SnmpwalkStartup(kCommunity, "127.0.0.1:" + std::to_string(road.AgentPort()));
  static const bool warm = (Snmpwalk(road, ".1.3"), WalkThroughPortkeep(road), true);
  benchmark::DoNotOptimize(warm);
  for (auto _ : state) {
    Walked tool = Snmpwalk(road, ".1.3");
    tool.seconds = std::max(tool.seconds - startup, 1e-6);
    const Walked ours = WalkThroughPortkeep(road);
    state.SetIterationTime(ours.seconds);
    state.counters["objects"] = static_cast<double>(ours.objects);
    state.counters["requests_per_s"] = static_cast<double>(ours.objects) / ours.seconds;
    state.counters["snmpwalk_objects"] = static_cast<double>(tool.objects);
    state.counters["snmpwalk_ms"] = tool.seconds * 1000;
    state.counters["snmpwalk_requests_per_s"] = static_cast<double>(tool.objects) / tool.seconds;
    state.counters["ratio"] = ours.seconds / tool.seconds;
    state.counters["snmpwalk_startup_ms"] = startup * 1000;
  }
}

BENCHMARK(BM_WalkThroughPortkeepVsSnmpwalk)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(7);

}  // namespace
