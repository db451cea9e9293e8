// A list box of 10,000 strings: filling it, scrolling it by a page, and emptying it a line at a time (as a
// tree collapses), each change shown at once.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "win_session.h"
#include "windows.h"

namespace {

std::vector<std::string> Rows() {
  std::vector<std::string> rows;
  // 7919 shares no factor with 10000, so the endings are all different but out of order: 0, 7919,
  // 5838 and so on. That gives the sorted fill real work.
  for (int i = 0; i < 10000; ++i) rows.push_back("1.3.6.1.2.1.2.2.1." + std::to_string((i * 7919) % 10000));
  return rows;
}

HWND MakeList(DWORD style) {
  return CreateWindow("LISTBOX", nullptr, WS_POPUP | WS_VISIBLE | WS_VSCROLL | LBS_NOTIFY | style, 0, 0, 300, 400, 0, 0, 0,
                      nullptr);
}

void Fill(benchmark::State& state, DWORD style) {
  // The session comes first because the standard classes are registered in the current one.
  win::Session session;
  win::user::RegisterStandardClasses();
  const std::vector<std::string> rows = Rows();
  for (auto _ : state) {
    HWND list = MakeList(style);
    for (const std::string& r : rows) SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(r.c_str()));
    session.RunUntilIdle();  // the one repaint the fill leaves behind
    // Only the destruction is left out of the time; creating the list is measured with the fill.
    state.PauseTiming();
    DestroyWindow(list);
    state.ResumeTiming();
  }
}

void BM_FillUnsorted(benchmark::State& state) { Fill(state, 0); }
void BM_FillSorted(benchmark::State& state) { Fill(state, LBS_SORT); }

void BM_ScrollPage(benchmark::State& state) {
  win::Session session;
  win::user::RegisterStandardClasses();
  HWND list = MakeList(0);
  for (const std::string& r : Rows()) SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(r.c_str()));
  session.RunUntilIdle();
  bool down = true;
  int pages = 0;
  for (auto _ : state) {
    SendMessage(list, WM_VSCROLL, down ? SB_PAGEDOWN : SB_PAGEUP, 0);
    session.RunUntilIdle();  // repaints the page
    // Turns round after 400 pages, so that a long run keeps moving through the rows instead of
    // resting at one end.
    if (++pages == 400) {
      pages = 0;
      down = !down;
    }
  }
  DestroyWindow(list);
}

void BM_DeleteOneByOne(benchmark::State& state) {
  win::Session session;
  win::user::RegisterStandardClasses();
  const std::vector<std::string> rows = Rows();
  for (auto _ : state) {
    // Each round needs a full list again, so building and first painting it stay outside the
    // measured time.
    state.PauseTiming();
    HWND list = MakeList(0);
    for (const std::string& r : rows) SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(r.c_str()));
    session.RunUntilIdle();
    state.ResumeTiming();
    // Going from 9999 down to 0 always removes the last row, so no index shifts. The signed
    // counter lets the loop end at -1.
    for (int i = static_cast<int>(rows.size()) - 1; i >= 0; --i) SendMessage(list, LB_DELETESTRING, i, 0);
    session.RunUntilIdle();
    state.PauseTiming();
    DestroyWindow(list);
    state.ResumeTiming();
  }
}

}  // namespace

BENCHMARK(BM_DeleteOneByOne)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillUnsorted)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillSorted)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScrollPage)->Unit(benchmark::kMicrosecond);
