// A full repaint of the screen from real session windows: ten overlapping top-level windows of
// 400 x 300, each with two child windows, composed onto the 1024 x 768 desktop.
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

void BM_FullScreenRepaint(benchmark::State& state) {
  win::Session session;
  win::gdi::InstallWindowGdi();
  WNDCLASS wc{};
  wc.lpfnWndProc = Plain;
  wc.hbrBackground = static_cast<HBRUSH>(COLOR_BTNFACE + 1);
  wc.lpszClassName = "BenchWindow";
  RegisterClass(&wc);
  std::vector<HWND> windows;
  for (int k = 0; k < 10; ++k) {
    HWND w = CreateWindow("BenchWindow", "w", WS_POPUP | WS_VISIBLE, 40 + k * 55, 30 + k * 40, 400, 300, 0, 0, 0, nullptr);
    CreateWindow("BenchWindow", "bar", WS_CHILD | WS_VISIBLE, 0, 0, 400, 28, w, 0, 0, nullptr);
    CreateWindow("BenchWindow", "status", WS_CHILD | WS_VISIBLE, 0, 280, 400, 20, w, 0, 0, nullptr);
    windows.push_back(w);
  }
  session.RunUntilIdle();
  for (HWND w : windows) UpdateWindow(w);
  win::gdi::Surface screen(1024, 768, false);
  for (auto _ : state) win::gdi::ComposeScreen(screen);
  for (HWND w : windows) DestroyWindow(w);
}
BENCHMARK(BM_FullScreenRepaint)->Unit(benchmark::kMillisecond);

}  // namespace
