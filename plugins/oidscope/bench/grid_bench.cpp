// What the grid costs with a long table: a table of 10,000 rows (walked from the test's agent on the
// driven clock) shown by the host's grid window; one screen painted (goal under 5 ms) and a page
// scrolled and painted (goal under 2 ms), each through the viewer and the table as in a session.
#include <benchmark/benchmark.h>

#include "edit_fixture.h"

namespace oidscope_test {
namespace {

constexpr DWORD kRows = 10000;

// The editing fixture outside a test: set up once for the run.
class Grid : public Edit {
 public:
  void TestBody() override {}
  void Start() {
    SetUp();
    std::vector<DWORD> indexes;
    for (DWORD i = 1; i <= kRows; ++i) indexes.push_back(i);
    Open(IfTable(indexes, 8));
    PollersOff();
  }
  void Stop() { TearDown(); }
  // The pollers stay still so that only painting is measured.
  void PollersOff() {
    for (DWORD r = 0; r < Table(table)->Rows().size(); ++r)
      if (DWORD p = Table(table)->PollerOf(r, 0)) To(p, om::gets::OM_GETS_SET_POLLING, 0);
    Settle();
  }
  void PaintScreen() {
    InvalidateRect(grid, nullptr, FALSE);
    UpdateWindow(grid);
  }
  void PageDown() {
    SendMessage(grid, WM_VSCROLL, SB_PAGEDOWN, 0);
    UpdateWindow(grid);
  }
  void Top() { SendMessage(grid, WM_VSCROLL, SB_TOP, 0); }
  HWND Window() const { return grid; }
  DWORD RowCount() { return static_cast<DWORD>(To(table, view::OM_VIEW_GET_ROW_COUNT)); }
};

Grid& TheGrid() {
  static Grid* grid = [] {
    auto* g = new Grid;
    g->Start();
    return g;
  }();
  return *grid;
}

void BM_PaintOneScreen(benchmark::State& state) {
  Grid& g = TheGrid();
  if (g.RowCount() != kRows) {
    state.SkipWithError("the table did not get its rows");
    return;
  }
  for (auto _ : state) g.PaintScreen();
  state.counters["rows"] = g.RowCount();
}
BENCHMARK(BM_PaintOneScreen)->Unit(benchmark::kMillisecond)->Repetitions(5);

void BM_PageScroll(benchmark::State& state) {
  Grid& g = TheGrid();
  g.Top();
  DWORD pages = 0;
  for (auto _ : state) {
    g.PageDown();
    if (++pages == 500) {
      state.PauseTiming();
      g.Top();
      pages = 0;
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_PageScroll)->Unit(benchmark::kMillisecond)->Repetitions(5);

}  // namespace
}  // namespace oidscope_test
