// The whole view of a local snmpd walked from an agent window, its tree drawn (the subtree walk of
// "internet", every line placed in the list and the list painted), against `snmpwalk -v1 -On` of the
// same agent and subtree. Goal: the ratio of the two times at most 1.10.
//
// One walk of each warms the agent; then every repetition walks with snmpwalk and then from the
// window, so both see the machine in the same state. snmpwalk is timed from outside less its start-up
// (the median time of a walk of one object); the window from the command to the painted tree.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "agent_view_messages.h"
#include "peers/peers.h"
#include "peers/snmpwalk_timing.h"
#include "view_messages.h"
#include "window_road.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr char kCommunity[] = "netward-window-bench";

struct Walked {
  size_t lines = 0;
  double seconds = 0;
  double collapseSeconds = 0;  // closing the whole tree again before the walk, shown line by line
};

struct Bench {
  Bench() : road(kCommunity, {}, {0, 2, 2}) {
    if (!road.Error().empty()) return;
    const std::string ini = (road.road().Dir() / "TOLVEX20.INI").string();
    road.road().Do([&] {
      // The whole view is some thousands of lines: the tree may hold them all.
      WritePrivateProfileString("SNMP", "listboxitems", "60000", ini.c_str());
      window = road.OpenAgent();
      road.WithDialogs(
          [&](HWND dialog) {
            if (!GetDlgItem(dialog, 204)) return false;
            SendMessage(dialog, WM_COMMAND, 201, 0);  // expand by walking the subtree
            PostMessage(dialog, WM_COMMAND, IDOK, 0);
            return true;
          },
          [&] { road.Command(window, AVM_WALK_DIALOG); });
    });
  }
  WindowRoad road;
  DWORD window = 0;
};

Bench& TheBench() {
  static Bench bench;
  return bench;
}

Walked WalkFromTheWindow(Bench& b) {
  Walked w;
  b.road.road().Do([&] {
    // Back to the root alone, its lines forgotten, so the walk asks the agent for everything again.
    const auto collapse = Clock::now();
    b.road.Command(b.window, AVM_COLLAPSE_ITEM, 0);
    w.collapseSeconds = std::chrono::duration<double>(Clock::now() - collapse).count();
    b.road.Command(b.window, AVM_FREE_ALL);
    const auto start = Clock::now();
    b.road.Command(b.window, AVM_EXPAND_ITEM, 0, 0, 120000);
    const HWND list = b.road.ListOf(b.window);
    InvalidateRect(list, nullptr, TRUE);
    UpdateWindow(list);
    w.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    w.lines = static_cast<size_t>(SendMessage(list, LB_GETCOUNT, 0, 0)) - 1;
  });
  return w;
}

Walked Snmpwalk(Bench& b, const std::string& subtree) {
  const peers::SnmpwalkRun run = peers::TimeSnmpwalk(kCommunity, b.road.agent().Address(), subtree);
  Walked w;
  w.lines = run.objects;
  w.seconds = run.seconds;
  return w;
}

void BM_WindowWalkVsSnmpwalk(benchmark::State& state) {
  Bench& b = TheBench();
  if (!b.road.Error().empty() || !b.window) {
    state.SkipWithError("no agent, road or window");
    return;
  }
  static const double startup = peers::SnmpwalkStartup(kCommunity, b.road.agent().Address());
  static const bool warm = (Snmpwalk(b, ".1.3.6.1"), WalkFromTheWindow(b), true);
  benchmark::DoNotOptimize(warm);
  for (auto _ : state) {
    Walked tool = Snmpwalk(b, ".1.3.6.1");
    tool.seconds = std::max(tool.seconds - startup, 1e-6);
    const Walked ours = WalkFromTheWindow(b);
    state.SetIterationTime(ours.seconds);
    state.counters["lines"] = static_cast<double>(ours.lines);
    state.counters["snmpwalk_lines"] = static_cast<double>(tool.lines);
    state.counters["snmpwalk_ms"] = tool.seconds * 1000;
    state.counters["ratio"] = ours.seconds / tool.seconds;
    state.counters["collapse_ms"] = ours.collapseSeconds * 1000;
  }
}

BENCHMARK(BM_WindowWalkVsSnmpwalk)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1)->Repetitions(7);

}  // namespace
