// A table of 10,000 rows walked into the browser's table object through PORTKEEP and PORTKEP2, against
// `snmpwalk -v1` of the same columns on the same agent. Goal: the ratio of the two times at most 1.10.
//
// The agent is a snmpd of the bench's own serving ifStackTable (three columns) through pass_persist
// with the road test's script (tests/e2e/agent/stack_table.py). The table finds its rows with GetNext
// in its first column and then gets each row's values; it is timed from its creation to the end of
// that sweep (every row with its values, the moment its window would begin to open). snmpwalk walks
// the entry, every column, and is timed as a process less its start-up (the median time of a walk of
// one object). After one walk of each to warm the agent, every repetition runs snmpwalk and then the
// table, so that both see the machine in the same state.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "framework_fixture.h"
#include "netward_messages.h"
#include "object_directory.h"
#include "oidscope_classes.h"
#include "oidscope_messages.h"
#include "polling_fixture.h"
#include "qvvariable.h"
#include "peers/snmpwalk_timing.h"
#include "road.h"
#include "snmp_tab.h"
#include "timer_service.h"
#include "user_stat.h"

#if !defined(DEFAULT_BOOK) || !defined(STACK_AGENT)
#error DEFAULT_BOOK names the compiled MIB, STACK_AGENT the pass_persist script
#endif

namespace oidscope_test {
namespace {

using Clock = std::chrono::steady_clock;

constexpr char kCommunity[] = "oscope-bench";
constexpr int kRows = 10000;
constexpr char kEntry[] = ".1.3.6.1.2.1.31.1.2.1";

struct Walked {
  size_t objects = 0;
  double seconds = 0;
};

// The bench's snmpd with the 10,000 rows, and the road to it.
struct Bench {
  Bench()
      : agent(kCommunity, "oidscope bench",
              "pass_persist .1.3.6.1.2.1.31.1.2 /usr/bin/env python3 " STACK_AGENT " " + std::to_string(kRows) + "\n"),
        road(kCommunity, DEFAULT_BOOK, RoadOptions{agent.Port(), 2, 2}) {
    if (!agent.Started() || !road.Error().empty()) return;
    ready = road.Do([this] {
      std::map<WORD, std::string> texts;
      for (WORD n = 257; n <= 296; ++n) texts[n] = "text " + std::to_string(n);
      RegisterTableClasses(texts, timer);
      creator = static_cast<DWORD>(GSend(0, FindClass("Agent window"), om::classobj::OM_CREATE));
    });
  }
  ~Bench() {
    if (!ready) return;
    road.Do([] {
      for (const char* name : {"SNMP TAB", "SNMP GETS", "QVVariable", "Viewer data support", "SNMP browser",
                               "Agent window", "QV Timer Class"})
        if (DWORD cls = FindClass(name)) GSend(0, cls, om::classobj::OM_SHUT_DOWN_CLASS);
      hubx::DispatchPosts();
      DropOidscopeTexts();
    });
    road.Close();
  }
  peers::Snmpd agent;
  Road road;
  bool ready = false;
  DWORD timer = 0;
  DWORD creator = 0;
};

Bench& TheBench() {
  static auto bench = std::make_unique<Bench>();
  return *bench;
}

// The table walks in the host task as one an agent window asks for.
Walked WalkIntoTable(Bench& b) {
  Walked w;
  b.road.Do([&] {
    UserStat s;
    const BYTE loopback[4] = {127, 0, 0, 1};
    s.SetTransport(1);
    s.SetAddress(new OctetString(loopback, 4));
    s.SetCommunity(new OctetString(reinterpret_cast<const BYTE*>(kCommunity), sizeof kCommunity - 1));
    s.SetName("bench");
    s.SetTimeout(2000);
    s.SetRetries(1);
    s.SetPolling(60000);
    const auto start = Clock::now();
    const auto t = static_cast<DWORD>(GSend(b.creator, FindClass(kTabClassName), om::classobj::OM_CREATE,
                                            static_cast<LPARAM>(Stored(s)), reinterpret_cast<LPARAM>("ifStackTable")));
    if (!IsValidObjectId(t)) return;
    auto* table = static_cast<SnmpTabObject*>(hubx::ObjectPointer(t));
    b.road.PumpUntil([&] { return table->State() == TabState::Pausing || table->State() == TabState::Polling; },
                     120000);
    w.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    w.objects = table->Rows().size() * table->Columns().size();
    GSend(0, t, om::object::OM_DESTROY);
    hubx::DispatchPosts();  // no pumping here: the road's next work message must reach its own loop
  });
  return w;
}

// snmpwalk as a process, its start-up included; objects are the lines of its numeric output.
Walked Snmpwalk(Bench& b, const std::string& subtree) {
  const peers::SnmpwalkRun run = peers::TimeSnmpwalk(kCommunity, "127.0.0.1:" + std::to_string(b.agent.Port()), subtree, std::chrono::seconds(600));
  return Walked{run.objects, run.seconds};
}

void BM_TableOf10000RowsVsSnmpwalk(benchmark::State& state) {
  Bench& b = TheBench();
  if (!b.ready) {
    state.SkipWithError(("the agent or the road did not start: " + b.road.Error() + b.agent.Log()).c_str());
    return;
  }
  static const double startup = peers::SnmpwalkStartup(kCommunity, "127.0.0.1:" + std::to_string(b.agent.Port()));
  static const bool warm = (Snmpwalk(b, kEntry), WalkIntoTable(b), true);
  benchmark::DoNotOptimize(warm);
  for (auto _ : state) {
    Walked tool = Snmpwalk(b, kEntry);
    tool.seconds = std::max(tool.seconds - startup, 1e-6);
    const Walked ours = WalkIntoTable(b);
    state.SetIterationTime(ours.seconds);
    if (ours.objects != static_cast<size_t>(kRows) * 3 || tool.objects != static_cast<size_t>(kRows) * 3)
      std::fprintf(stderr, "a walk did not bring every row: %zu cells, snmpwalk %zu objects\n", ours.objects,
                   tool.objects);
    state.counters["cells"] = static_cast<double>(ours.objects);
    state.counters["snmpwalk_objects"] = static_cast<double>(tool.objects);
    state.counters["snmpwalk_ms"] = tool.seconds * 1000;
    state.counters["ratio"] = ours.seconds / tool.seconds;
    state.counters["snmpwalk_startup_ms"] = startup * 1000;
  }
}

BENCHMARK(BM_TableOf10000RowsVsSnmpwalk)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1)->Repetitions(5);

}  // namespace
}  // namespace oidscope_test
