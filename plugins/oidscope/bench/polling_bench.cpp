// What polling costs: 1,000 "Snmp Var" objects polled every second through PORTKEEP and PORTKEP2
// against a local snmpd, as the CPU time of the whole session (host task and transport) per polled
// variable per second, beside the CPU time of one `snmpget` of one such name. Goal: the 1,000
// variables cost less than 5 % of one core.
//
// Each repetition measures both, one after the other, so they see the machine in the same state:
// a window of session time with the variables polling, then a loop of snmpget processes.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework_fixture.h"
#include "object_directory.h"
#include "oidscope_classes.h"
#include "oidscope_messages.h"
#include "polling_fixture.h"
#include "qvvariable.h"
#include "road.h"
#include "timer_service.h"
#include "variable_messages.h"

namespace {

using Clock = std::chrono::steady_clock;
using oidscope_test::Arcs;

constexpr char kCommunity[] = "oscope-bench";
constexpr size_t kVariables = 1000;
constexpr DWORD kWindowMs = 5000;
constexpr int kSnmpgets = 40;

// Names snmpd serves, taken in turn by the variables.
const std::vector<Arcs> kNames = {
    {1, 3, 6, 1, 2, 1, 1, 3, 0},         {1, 3, 6, 1, 2, 1, 2, 2, 1, 10, 1}, {1, 3, 6, 1, 2, 1, 2, 2, 1, 16, 1},
    {1, 3, 6, 1, 2, 1, 2, 2, 1, 11, 1}, {1, 3, 6, 1, 2, 1, 2, 2, 1, 17, 1}, {1, 3, 6, 1, 2, 1, 2, 2, 1, 5, 1},
    {1, 3, 6, 1, 2, 1, 2, 1, 0},         {1, 3, 6, 1, 2, 1, 1, 7, 0},
};

double CpuSeconds(int who) {
  rusage u{};
  getrusage(who, &u);
  return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
         static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}


struct Bench {
  std::unique_ptr<Road> road = std::make_unique<Road>(kCommunity, DEFAULT_BOOK);
  std::vector<DWORD> variables;

  Bench() {
    if (!road->Error().empty()) return;
    road->Do([this] {
      oidscope_test::UseOidscopeTexts({});
      SetTimerPlatform(nullptr);
      DWORD timer = 0;
      WORD registered = 0;
      GetTimerQueObj(timer, registered);
      RegisterClassQVVariable();
      REGISTERCLASSSNMPGETS();
      REGISTERCLASSSNMPVARIABLE();
      for (size_t i = 0; i < kVariables; ++i) {
        auto r = oidscope_test::GetRequest({kNames[i % kNames.size()]});
        delete r->community;
        r->community = new OctetString(reinterpret_cast<const BYTE*>(kCommunity), sizeof kCommunity - 1);
        r->timeout = 2000;
        r->retries = 1;
            variables.push_back(static_cast<DWORD>(GSend(0, FindClass(kSnmpVarClassName), om::classobj::OM_CREATE,
                                                     static_cast<LPARAM>(oidscope_test::Stored(*r)),
                                                     reinterpret_cast<LPARAM>("bench"))));
      }
      // Started over one period, as variables made one after the other are: all in one tick would
      // be a burst of 1,000 datagrams, more than snmpd's receive buffer holds.
      for (size_t i = 0; i < variables.size(); ++i) {
        GSend(0, variables[i], om::variable::OM_VAR_SET_INTERVAL, 18);  // 990 ms
        if (i % 56 == 55) road->PumpUntil([] { return false; }, 55);
      }
    });
  }
};

Bench& TheBench() {
  static Bench bench;
  return bench;
}

// The variables that hold a value.
size_t WithValue(Bench& b) {
  size_t n = 0;
  for (DWORD v : b.variables) {
    double value = 0;
    n += GSend(0, v, om::variable::OM_VAR_GET_VALUE, reinterpret_cast<LPARAM>(&value)) == kVarValueStored;
  }
  return n;
}

void BM_ThousandVariablesPerSecondVsSnmpget(benchmark::State& state) {
  Bench& b = TheBench();
  if (!b.road->Error().empty()) {
    state.SkipWithError(b.road->Error().c_str());
    return;
  }
  static const bool warm = (b.road->Do([&] { b.road->PumpUntil([] { return false; }, 3000); }), true);
  benchmark::DoNotOptimize(warm);
  const std::string target = "127.0.0.1:" + std::to_string(b.road->AgentPort());
  for (auto _ : state) {
    double ours = 0, wall = 0;
    size_t valued = 0;
    b.road->Do([&] {
      const double cpu0 = CpuSeconds(RUSAGE_SELF);
      const auto t0 = Clock::now();
      b.road->PumpUntil([] { return false; }, kWindowMs);
      wall = std::chrono::duration<double>(Clock::now() - t0).count();
      ours = CpuSeconds(RUSAGE_SELF) - cpu0;
      valued = WithValue(b);
    });
    const double children0 = CpuSeconds(RUSAGE_CHILDREN);
    for (int i = 0; i < kSnmpgets; ++i)
      peers::Run({"snmpget", "-v1", "-c", kCommunity, "-On", target, ".1.3.6.1.2.1.2.2.1.10.1"},
                 std::chrono::seconds(10));
    const double snmpget = (CpuSeconds(RUSAGE_CHILDREN) - children0) / kSnmpgets;
    const double perVariableSecond = ours / (static_cast<double>(kVariables) * wall);
    state.SetIterationTime(wall);
    state.counters["core_percent"] = 100.0 * ours / wall;
    state.counters["us_per_variable_s"] = perVariableSecond * 1e6;
    state.counters["snmpget_us"] = snmpget * 1e6;
    state.counters["snmpget_ratio"] = perVariableSecond / snmpget;
    state.counters["with_value"] = static_cast<double>(valued);
  }
}

BENCHMARK(BM_ThousandVariablesPerSecondVsSnmpget)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(5);

}  // namespace
