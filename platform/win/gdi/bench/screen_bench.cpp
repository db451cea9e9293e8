// A full repaint of the screen from real session windows: ten overlapping top-level windows of
// 400 x 300, each with two child windows, composed onto the 1024 x 768 desktop; once from the
// stores as they are, once with every window erasing and painting itself first.
#include <benchmark/benchmark.h>

#include "win_gdi_windows.h"
#include "win_session.h"
#include "win_user.h"

namespace {

LRESULT CALLBACK Plain(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_PAINT) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    TextOut(dc, 8, 8, "Agent 10.0.0.1", 14);
    EndPaint(hwnd, &ps);
    return 0;
  }
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

// The session with its windows, for one benchmark.
class Desktop {
 public:
  Desktop() {
    win::gdi::InstallWindowGdi();
    WNDCLASS wc{};
    wc.lpfnWndProc = Plain;
    wc.hbrBackground = static_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = "BenchWindow";
    RegisterClass(&wc);
    for (int k = 0; k < 10; ++k) {
      HWND w = CreateWindow("BenchWindow", "w", WS_POPUP | WS_VISIBLE, 40 + k * 55, 30 + k * 40, 400, 300, 0, 0, 0,
                            nullptr);
      all.push_back(w);
      all.push_back(CreateWindow("BenchWindow", "bar", WS_CHILD | WS_VISIBLE, 0, 0, 400, 28, w, 0, 0, nullptr));
      all.push_back(CreateWindow("BenchWindow", "status", WS_CHILD | WS_VISIBLE, 0, 280, 400, 20, w, 0, 0, nullptr));
      tops.push_back(w);
    }
    session.RunUntilIdle();
    for (HWND w : tops) UpdateWindow(w);
  }
  ~Desktop() {
    for (HWND w : tops) DestroyWindow(w);
  }

  win::Session session;
  std::vector<HWND> tops, all;
};

void BM_FullScreenRepaint(benchmark::State& state) {
  Desktop desk;
  win::gdi::Surface screen(1024, 768, false);
  for (auto _ : state) win::gdi::ComposeScreen(screen);
}
BENCHMARK(BM_FullScreenRepaint)->Unit(benchmark::kMillisecond);

void BM_FullScreenRepaintWithPainting(benchmark::State& state) {
  Desktop desk;
  win::gdi::Surface screen(1024, 768, false);
  for (auto _ : state) {
    for (HWND w : desk.all) InvalidateRect(w, nullptr, TRUE);
    for (HWND w : desk.tops) UpdateWindow(w);
    win::gdi::ComposeScreen(screen);
  }
}
BENCHMARK(BM_FullScreenRepaintWithPainting)->Unit(benchmark::kMillisecond);

}  // namespace
