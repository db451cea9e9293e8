// Speed of the raster: short text output, and composing a desktop of overlapping windows.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "win_gdi.h"

namespace {

struct Canvas {
  Canvas(int w, int h) : dc(CreateCompatibleDC(0)), bitmap(CreateBitmap(w, h, 1, 24, nullptr)) {
    old = SelectObject(dc, bitmap);
  }
  ~Canvas() {
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
  }
  HDC dc;
  HBITMAP bitmap;
  HGDIOBJ old;
};

void BM_TextOutShort(benchmark::State& state) {
  Canvas c(1024, 768);
  SelectObject(c.dc, GetStockObject(ANSI_VAR_FONT));
  SetBkMode(c.dc, static_cast<int>(state.range(0)));
  int i = 0;
  for (auto _ : state) {
    TextOut(c.dc, (i * 37) % 900, (i * 13) % 740, "ifInOctets", 10);
    ++i;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TextOutShort)->Arg(TRANSPARENT)->Arg(OPAQUE);

// Ten windows of 400 x 300, each a backing store of its own, copied bottom to top onto a
// 1024 x 768 desktop after the desktop background is filled: a full repaint.
void BM_DesktopComposition(benchmark::State& state) {
  Canvas desktop(1024, 768);
  std::vector<std::unique_ptr<Canvas>> windows;
  HBRUSH face = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
  for (int k = 0; k < 10; ++k) {
    windows.push_back(std::make_unique<Canvas>(400, 300));
    RECT r{0, 0, 400, 300};
    FillRect(windows.back()->dc, &r, face);
    TextOut(windows.back()->dc, 10, 10, "Agent window", 12);
  }
  HBRUSH background = CreateSolidBrush(GetSysColor(COLOR_BACKGROUND));
  RECT all{0, 0, 1024, 768};
  for (auto _ : state) {
    FillRect(desktop.dc, &all, background);
    for (int k = 0; k < 10; ++k) BitBlt(desktop.dc, 40 + k * 55, 30 + k * 40, 400, 300, windows[static_cast<size_t>(k)]->dc, 0, 0, SRCCOPY);
  }
  DeleteObject(face);
  DeleteObject(background);
}
BENCHMARK(BM_DesktopComposition)->Unit(benchmark::kMillisecond);

// The compositor itself: ten overlapping 400 x 300 windows, each with a tool bar and a status line
// as child windows, composed onto a 1024 x 768 desktop.
void BM_ComposeDesktop(benchmark::State& state) {
  win::gdi::Surface desktop(1024, 768, false);
  std::vector<win::gdi::WindowPicture> windows;
  for (int k = 0; k < 10; ++k) {
    win::gdi::WindowPicture w;
    w.rect = RECT{40 + k * 55, 30 + k * 40, 440 + k * 55, 330 + k * 40};
    w.client = RECT{4, 24, 396, 296};
    w.store = std::make_shared<win::gdi::Surface>(400, 300, false);
    w.store->Fill(RGB(192, 192, 192));
    for (RECT r : {RECT{0, 0, 392, 28}, RECT{0, 252, 392, 272}}) {
      win::gdi::WindowPicture c;
      c.rect = r;
      c.client = RECT{0, 0, r.right - r.left, r.bottom - r.top};
      c.store = std::make_shared<win::gdi::Surface>(r.right - r.left, r.bottom - r.top, false);
      w.children.push_back(c);
    }
    windows.push_back(w);
  }
  for (auto _ : state) win::gdi::ComposeDesktop(desktop, RGB(192, 192, 192), windows);
}
BENCHMARK(BM_ComposeDesktop)->Unit(benchmark::kMillisecond);

}  // namespace
