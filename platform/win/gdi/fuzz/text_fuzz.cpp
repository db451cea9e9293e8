// Texts come from language libraries and MIB files: DrawText and the tab calls must take any bytes,
// flags and rectangles without reading or writing outside what they were given.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "win_gdi.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 12) return 0;
  static HDC dc = [] {
    HDC d = CreateCompatibleDC(0);
    SelectObject(d, CreateBitmap(64, 48, 1, 24, nullptr));
    return d;
  }();
  UINT flags = data[0] | data[1] << 8;
  RECT r{static_cast<int8_t>(data[2]), static_cast<int8_t>(data[3]), static_cast<int8_t>(data[4]) + 64,
         static_cast<int8_t>(data[5]) + 48};
  int tabs[4] = {data[6], data[7] * 2, data[8] * 3, data[9] * 4};
  int tabCount = data[10] % 5;
  const HGDIOBJ fonts[] = {GetStockObject(SYSTEM_FONT), GetStockObject(ANSI_VAR_FONT), GetStockObject(ANSI_FIXED_FONT)};
  SelectObject(dc, fonts[data[11] % 3]);
  std::vector<char> text(data + 12, data + size);  // exactly the bytes given: no terminator
  int n = static_cast<int>(text.size());
  RECT calc = r;
  DrawText(dc, text.data(), n, &calc, flags | DT_CALCRECT);
  RECT draw = r;
  DrawText(dc, text.data(), n, &draw, flags & ~DT_CALCRECT);
  TabbedTextOut(dc, r.left, r.top, text.data(), n, tabCount, tabs, data[6]);
  GetTabbedTextExtent(dc, text.data(), n, tabCount, tabs);
  ExtTextOut(dc, r.left, r.top, ETO_CLIPPED | ETO_OPAQUE, &r, text.data(), static_cast<UINT>(n), nullptr);
  return 0;
}
