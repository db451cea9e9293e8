// ifTable of a local snmpd walked into an "SNMP TAB" object, as the SNMP browser opens a table (the
// rows discovered with GetNext, then every row's values swept with Get), against `snmptable -v1` of
// the same agent and table. Each repetition runs snmptable and then the table object, so both see the
// machine in the same state; snmptable is timed from outside less its start-up (the median time of an
// snmpget of one object with the same MIB loaded), the table from its creation to the end of its sweep.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <string>
#include <vector>

#include "framework_fixture.h"
#include "netward_messages.h"
#include "object_directory.h"
#include "oidscope_classes.h"
#include "oidscope_messages.h"
#include "peers/peers.h"
#include "polling_fixture.h"
#include "qvvariable.h"
#include "road.h"
#include "snmp_tab.h"
#include "timer_service.h"
#include "user_stat.h"

#if !defined(DEFAULT_BOOK) || !defined(NETSNMP_MIBS)
#error DEFAULT_BOOK names the compiled MIB, NETSNMP_MIBS the folder of IF-MIB
#endif

namespace {

using Clock = std::chrono::steady_clock;
using namespace oidscope_test;
constexpr char kCommunity[] = "oscope-table-bench";

struct Bench {
  std::unique_ptr<Road> road = std::make_unique<Road>(kCommunity, DEFAULT_BOOK);
  DWORD creator = 0;

  Bench() {
    if (!road->Error().empty()) return;
    road->Do([this] {
      DWORD timer = 0;
      RegisterTableClasses({}, timer);
      creator = static_cast<DWORD>(GSend(0, FindClass("Agent window"), om::classobj::OM_CREATE));
    });
  }
  std::string Target() const { return "127.0.0.1:" + std::to_string(road->AgentPort()); }
};

Bench& TheBench() {
  static Bench bench;
  return bench;
}

struct Walked {
  size_t rows = 0;
  double seconds = 0;
};

// The table object from its creation until its rows and their values are in.
Walked WalkIntoTheTable(Bench& b) {
  Walked w;
  b.road->Do([&] {
    UserStat s;
    const BYTE loopback[4] = {127, 0, 0, 1};
    s.SetTransport(1);
    s.SetAddress(new OctetString(loopback, 4));
    s.SetCommunity(new OctetString(reinterpret_cast<const BYTE*>(kCommunity), sizeof kCommunity - 1));
    s.SetName("snmpd");
    s.SetTimeout(2000);
    s.SetRetries(1);
    s.SetPolling(60000);
    const auto start = Clock::now();
    const auto t = static_cast<DWORD>(GSend(b.creator, FindClass(kTabClassName), om::classobj::OM_CREATE,
                                            static_cast<LPARAM>(Stored(s)), reinterpret_cast<LPARAM>("ifTable")));
    auto* table = static_cast<SnmpTabObject*>(hubx::ObjectPointer(t));
    if (!table) return;
    b.road->PumpUntil([&] { return table->State() == TabState::Pausing || table->State() == TabState::Polling; }, 20000);
    w.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    w.rows = static_cast<size_t>(GSend(0, t, om::view::OM_VIEW_GET_ROW_COUNT));
    GSend(0, t, om::object::OM_DESTROY);
    hubx::DispatchPosts();
  });
  return w;
}

double Timed(const std::vector<std::string>& command) {
  const auto start = Clock::now();
  peers::Run(command, std::chrono::seconds(60), "/dev/null");
  return std::chrono::duration<double>(Clock::now() - start).count();
}

std::vector<std::string> Snmptable(const Bench& b) {
  return {"snmptable", "-M", std::string("+") + NETSNMP_MIBS, "-m", "IF-MIB", "-v1", "-c", kCommunity, "-Cf", "|",
          b.Target(), "IF-MIB::ifTable"};
}

// What snmptable spends before it walks: its start with the MIB loaded and one round trip.
double SnmptableStartup(const Bench& b) {
  std::vector<double> times;
  for (int i = 0; i < 5; ++i)
    times.push_back(Timed({"snmpget", "-M", std::string("+") + NETSNMP_MIBS, "-m", "IF-MIB", "-v1", "-c", kCommunity,
                           b.Target(), "SNMPv2-MIB::sysUpTime.0"}));
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

void BM_IfTableIntoTheBrowserVsSnmptable(benchmark::State& state) {
  Bench& b = TheBench();
  if (!b.road->Error().empty() || !b.creator) {
    state.SkipWithError("no agent or road");
    return;
  }
  static const double startup = SnmptableStartup(b);
  static const bool warm = (Timed(Snmptable(b)), WalkIntoTheTable(b), true);
  benchmark::DoNotOptimize(warm);
  for (auto _ : state) {
    const double tool = std::max(Timed(Snmptable(b)) - startup, 1e-6);
    const Walked ours = WalkIntoTheTable(b);
    state.SetIterationTime(ours.seconds);
    state.counters["rows"] = static_cast<double>(ours.rows);
    state.counters["snmptable_ms"] = tool * 1000;
    state.counters["ratio"] = ours.seconds / tool;
  }
}

BENCHMARK(BM_IfTableIntoTheBrowserVsSnmptable)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1)->Repetitions(7);

}  // namespace
