// The host desktop's costs: a map of 1,000 icons painted and arranged, and a desktop of 100 open
// windows saved to its file and restored from it.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "desktop_file.h"
#include "farpool.h"
#include "gsend.h"
#include "host_desktop.h"
#include "hubx_host.h"
#include "object_directory.h"
#include "qvarchive.h"
#include "qvwindow.h"
#include "win_paths.h"
#include "win_session.h"
#include "windows.h"

namespace {

// A session with the host classes and the desktop (its frame hidden).
struct Host {
  Host() {
    char dir[] = "/tmp/desktop-bench-XXXXXX";
    win::SetWindowsDirectoryFolder(mkdtemp(dir));
    hubx::Reset();
    hostobjects::RegisterHostClasses();
    REGISTERCLASSQVARCHIVE();
    // Open maximises the frame for any show value but SW_HIDE, so it is opened hidden and shown
    // afterwards, which keeps the size it was created with.
    desktop.Open(0, SW_HIDE);
    ShowWindow(desktop.Frame(), SW_SHOW);
    mapClass = FindClass("Map");
  }
  ~Host() {
    // The desktop closes first, so that posts left by its closing are dispatched too while the
    // session still stands.
    desktop.Close();
    hubx::DispatchPosts();
  }
  DWORD NewMap() { return static_cast<DWORD>(GSend(0, mapClass, om::classobj::OM_CREATE)); }
  void Drop(DWORD window, DWORD child) {
    // The window picks the place itself: it fills the cell through the pointer and gets the same
    // rectangle back with the child.
    RECT cell{};
    GSend(0, window, om::window::OM_NEXT_CELL, reinterpret_cast<LPARAM>(&cell));
    GSend(0, window, om::window::OM_DROP, child, reinterpret_cast<LPARAM>(&cell));
  }
  void DestroyMaps() {
    IdArray maps;
    ListInstances("Map", maps);
    // The list is a snapshot, so an id is checked again at its turn; one no longer in use is
    // passed over.
    for (auto it = maps.rbegin(); it != maps.rend(); ++it)
      if (hubx::IdInUse(*it)) GSend(0, *it, om::object::OM_DESTROY);
    hubx::DispatchPosts();
  }

  win::Session session;
  hostdesktop::Desktop desktop;
  DWORD mapClass = 0;
};

// One map maximised in the frame, holding 1,000 maps as icons in the grid's rows.
struct FullMap : Host {
  FullMap() {
    map = NewMap();
    for (int i = 0; i < 1000; ++i) Drop(map, NewMap());
    GSend(0, map, om::window::OM_OPEN);
    window = static_cast<HWND>(GSend(0, map, om::window::OM_GET_WINDOW_HANDLE));
    session.RunUntilIdle();
  }
  DWORD map = 0;
  HWND window = 0;
};

void BM_PaintMapOf1000Icons(benchmark::State& state) {
  FullMap host;
  // An error set before the loop leaves it with no iterations, and the clean-up at the end still
  // runs.
  if (!IsWindowVisible(host.window)) state.SkipWithError("the map is not shown");
  InvalidateRect(host.window, nullptr, TRUE);
  host.session.RunUntilIdle();
  HDC dc = GetDC(host.window);
  // Counted over rows 34 to 49 and columns 2 to 33, 512 pixels in all; one pixel that differs from
  // the window colour is enough.
  int ink = 0;  // the first icon's name, written beneath its (empty) picture
  for (int y = 2 + 32; y < 2 + 48; ++y)
    for (int x = 2; x < 2 + 32; ++x) ink += GetPixel(dc, x, y) != GetSysColor(COLOR_WINDOW);
  ReleaseDC(host.window, dc);
  if (!ink) state.SkipWithError("the icons were not painted");
  for (auto _ : state) {
    InvalidateRect(host.window, nullptr, TRUE);
    host.session.RunUntilIdle();
  }
  host.DestroyMaps();
}
BENCHMARK(BM_PaintMapOf1000Icons)->Unit(benchmark::kMillisecond);

void BM_ArrangeMapOf1000Icons(benchmark::State& state) {
  FullMap host;
  // Every arrange moves every icon: the grid places them 64 apart, the arrangement 40.
  for (auto _ : state) {
    // Putting the icons back on the grid takes 1,000 moves of its own, so the clock stands still
    // for it.
    state.PauseTiming();
    for (int i = 0; i < 1000; ++i) {
      const auto child = static_cast<DWORD>(GSend(0, host.map, om::window::OM_GET_CHILD_AT, i));
      const RECT cell = QVWindow::GridCell(i);
      POINT at{cell.left, cell.top};
      GSend(0, child, om::window::OM_MOVE_ICON, host.map, reinterpret_cast<LPARAM>(&at));
    }
    // Drops the update area the moves left, so that the timed arrange starts with nothing waiting
    // to be repainted.
    ValidateRect(host.window, nullptr);
    state.ResumeTiming();
    GSend(0, host.map, om::window::OM_ARRANGE);
  }
  host.DestroyMaps();
}
BENCHMARK(BM_ArrangeMapOf1000Icons)->Unit(benchmark::kMillisecond);

// 100 maps, each with its window open.
struct OpenDesktop : Host {
  void Fill() {
    for (int i = 0; i < 100; ++i) GSend(0, NewMap(), om::window::OM_OPEN);
    session.RunUntilIdle();
  }
};

void BM_SaveDesktopOf100Windows(benchmark::State& state) {
  OpenDesktop host;
  host.Fill();
  const std::string path = hostdesktop::DesktopFilePath();
  // Each iteration writes the full stream again to the same path, in the temporary directory the
  // Host constructor set.
  for (auto _ : state) hostdesktop::SaveDesktop(path, host.desktop.MdiClient());
  host.DestroyMaps();
  std::remove(path.c_str());
}
BENCHMARK(BM_SaveDesktopOf100Windows)->Unit(benchmark::kMillisecond);

void BM_RestoreDesktopOf100Windows(benchmark::State& state) {
  OpenDesktop host;
  host.Fill();
  const std::string path = hostdesktop::DesktopFilePath();
  // The save must come before the maps are destroyed, since only objects whose window is open
  // enter the file's window list.
  hostdesktop::SaveDesktop(path, host.desktop.MdiClient());
  host.DestroyMaps();
  for (auto _ : state) {
    const hostdesktop::RestoreResult r = hostdesktop::RestoreDesktop(path);
    if (r.windows != 100) state.SkipWithError("not every window came back");
    state.PauseTiming();
    // The restored maps go before the next pass, untimed; otherwise each restore would add 100
    // more to those already there.
    host.DestroyMaps();
    state.ResumeTiming();
  }
  std::remove(path.c_str());
}
BENCHMARK(BM_RestoreDesktopOf100Windows)->Unit(benchmark::kMillisecond);

}  // namespace
