// Logical palettes. The surfaces hold true colour, so realising a palette maps nothing and
// PALETTEINDEX colours are looked up in the DC's selected palette when drawn.
#include <algorithm>

#include "dc.h"

using namespace win::gdi;

HPALETTE CreatePalette(const LOGPALETTE* lp) {
  if (!lp || lp->palNumEntries == 0) return 0;
  auto p = std::make_unique<PaletteObj>();
  // The entries are copied, so the caller keeps ownership of its LOGPALETTE.
  p->entries.assign(lp->palPalEntry, lp->palPalEntry + lp->palNumEntries);
  return Objects().Add(std::move(p));
}

HPALETTE SelectPalette(HDC hdc, HPALETTE pal, BOOL) {
  DcObj* dc = DcObject(hdc);
  if (!dc || !GetPalette(pal)) return 0;
  HPALETTE old = dc->st.palette;
  // Counting the new selection before dropping the old one means that reselecting the current
  // palette leaves its count unchanged and never lets it dip in between.
  ++Objects().Get(pal)->selections;
  if (GdiObject* o = Objects().Get(old)) --o->selections;
  dc->st.palette = pal;
  return old;
}

UINT RealizePalette(HDC hdc) { return 0; }

UINT GetPaletteEntries(HPALETTE pal, UINT start, UINT count, LPPALETTEENTRY out) {
  PaletteObj* p = GetPalette(pal);
  if (!p || start >= p->entries.size()) return 0;
  // The check above keeps start below the size, so this unsigned subtraction cannot wrap. With 256
  // entries, start 250 and count 10 give n = 6.
  UINT n = std::min<UINT>(count, static_cast<UINT>(p->entries.size()) - start);
  // A null out still answers how many entries would have been copied.
  if (out) std::copy_n(p->entries.begin() + start, n, out);
  return n;
}

UINT SetPaletteEntries(HPALETTE pal, UINT start, UINT count, const PALETTEENTRY* in) {
  PaletteObj* p = GetPalette(pal);
  if (!p || p->stock || !in || start >= p->entries.size()) return 0;
  UINT n = std::min<UINT>(count, static_cast<UINT>(p->entries.size()) - start);
  std::copy_n(in, n, p->entries.begin() + start);
  return n;
}

UINT GetNearestPaletteIndex(HPALETTE pal, COLORREF c) {
  PaletteObj* p = GetPalette(pal);
  if (!p) return CLR_INVALID;
  UINT best = 0;
  long bestD = -1;
  // Squared RGB distance, where the strict comparison lets the lowest index win a tie: for
  // RGB(10,0,0), entries (0,0,0) and (20,0,0) both score 100 and the earlier one is returned.
  for (UINT i = 0; i < p->entries.size(); ++i) {
    const PALETTEENTRY& e = p->entries[i];
    long dr = e.peRed - GetRValue(c), dg = e.peGreen - GetGValue(c), db = e.peBlue - GetBValue(c);
    long d = dr * dr + dg * dg + db * db;
    if (bestD < 0 || d < bestD) {
      bestD = d;
      best = i;
    }
  }
  return best;
}
