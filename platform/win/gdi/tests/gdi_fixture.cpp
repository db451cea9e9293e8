#include "gdi_fixture.h"

MemDC::MemDC(int w, int h, bool mono) : width(w), height(h) {
  dc = CreateCompatibleDC(0);
  bitmap = mono ? CreateBitmap(w, h, 1, 1, nullptr) : CreateBitmap(w, h, 1, 24, nullptr);
  old = SelectObject(dc, bitmap);
  Clear(RGB(255, 255, 255));
}

MemDC::~MemDC() {
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
}

void MemDC::Clear(COLORREF c) {
  HBRUSH b = CreateSolidBrush(c);
  RECT r{0, 0, width, height};
  FillRect(dc, &r, b);
  DeleteObject(b);
}

std::string MemDC::Picture(COLORREF ink, RECT r) const {
  std::string s;
  for (int y = r.top; y < r.bottom; ++y) {
    for (int x = r.left; x < r.right; ++x) s += At(x, y) == ink ? '#' : '.';
    s += '\n';
  }
  return s;
}

int MemDC::Count(COLORREF c) const {
  int n = 0;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) n += At(x, y) == c;
  return n;
}
