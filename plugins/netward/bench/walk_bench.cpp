// The request engine's walk of everything a local snmpd serves (a subtree walk of "org", .1.3),
// one get-next at a time through PORTKEEP and PORTKEP2, with the lines it makes for the tree,
// against `snmpwalk -v1` of the same agent and subtree. Goal: the ratio of the two times at most 1.05.
//
// After one walk of each to warm the agent's caches, every repetition walks with snmpwalk and then
// with the engine, so that both see the machine in the same state; the median of the repetitions is
// the figure. The engine is timed from the first request to the delivery of its lines, snmpwalk from
// outside less its start-up (the median time of a walk of one object).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "agent_peer.h"
#include "netward_language.h"
#include "peers/peers.h"
#include "peers/snmpwalk_timing.h"
#include "road_client.h"
#include "snmp_walks.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr char kCommunity[] = "netward-bench";

struct Walked {
  size_t objects = 0;
  double seconds = 0;
};

struct Bench {
  Bench() : agent(kCommunity, {}), road(kCommunity, DEFAULT_BOOK, {agent.Port(), 2, 2}) {
    road.Do([&] {
      language = std::make_unique<NetwardLanguage>();
      client = std::make_unique<RoadClient>(road);
      BOOL ok = FALSE;
      walk = std::make_unique<SnmpSubtreeWalk>(ok, client.get(), client->Agent());
      client->Serve(walk.get());
    });
  }
  AgentPeer agent;
  Road road;
  std::unique_ptr<NetwardLanguage> language;
  std::unique_ptr<RoadClient> client;
  std::unique_ptr<SnmpSubtreeWalk> walk;
};

Bench& TheBench() {
  static Bench bench;
  return bench;
}

Walked WalkWithTheEngine(Bench& b) {
  Walked w;
  b.road.Do([&] {
    b.client->deliveries.clear();
    const size_t before = b.client->Ends();
    const auto start = Clock::now();
    b.walk->Start(1, "org");
    b.client->WaitForEnd(before, 120000);
    w.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    if (!b.client->deliveries.empty()) w.objects = b.client->deliveries.back().entries.size();
  });
  return w;
}

Walked Snmpwalk(Bench& b, const std::string& subtree) {
  const peers::SnmpwalkRun run = peers::TimeSnmpwalk(kCommunity, b.agent.Address(), subtree);
  Walked w;
  w.objects = run.objects;
  w.seconds = run.seconds;
  return w;
}

void BM_EngineWalkVsSnmpwalk(benchmark::State& state) {
  Bench& b = TheBench();
  if (!b.agent.Started() || !b.road.Error().empty()) {
    state.SkipWithError("no agent or no road");
    return;
  }
  static const double startup = peers::SnmpwalkStartup(kCommunity, b.agent.Address());
  static const bool warm = (Snmpwalk(b, ".1.3"), WalkWithTheEngine(b), true);
  benchmark::DoNotOptimize(warm);
  for (auto _ : state) {
    Walked tool = Snmpwalk(b, ".1.3");
    tool.seconds = std::max(tool.seconds - startup, 1e-6);
    const Walked ours = WalkWithTheEngine(b);
    state.SetIterationTime(ours.seconds);
    state.counters["objects"] = static_cast<double>(ours.objects);
    state.counters["snmpwalk_objects"] = static_cast<double>(tool.objects);
    state.counters["snmpwalk_ms"] = tool.seconds * 1000;
    state.counters["ratio"] = ours.seconds / tool.seconds;
    state.counters["snmpwalk_startup_ms"] = startup * 1000;
  }
}

BENCHMARK(BM_EngineWalkVsSnmpwalk)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1)->Repetitions(7);

}  // namespace
