// The standard icons (IDI_) drawn with GDI itself, and the standard cursors (IDC_) from pictures:
// 'X' black, 'o' white, anything else shows the screen. Each is made once and shared.
#include <cstring>
#include <map>

#include "dc.h"

namespace win::gdi {
namespace {

// Marks the see-through pixels: both makers below fill their picture with it first and pass it to
// CreateIconFromSurface as the key. No ink, fill or outline may use this colour, or it would
// vanish with the background.
const COLORREF kKey = RGB(255, 0, 255);

// rows ends at the first null pointer, which the initialiser leaves in the entries it doesn't
// fill, and a row may be shorter than 32 characters because its terminator ends it. hot is a
// column and row counted from zero.
struct CursorArt {
  WORD id;
  POINT hot;
  const char* rows[32];
};

// The hot spots are tied to the drawings: 32515 has {7, 7} because its full bar is row 7 and its
// upright is column 7. Shifting a picture by a leading space means moving hot.x too.
const CursorArt kCursors[] = {
    {32512, {0, 0}, {"X", "XX", "XoX", "XooX", "XoooX", "XooooX", "XoooooX", "XooooooX", "XoooooooX",
                     "XooooooooX", "XoooooXXXXX", "XooXooX", "XoX XooX", "XX  XooX", "X    XooX", "     XooX",
                     "      XooX", "      XooX", "       XX"}},
    {32513, {4, 8}, {"XXX XXX", "   X", "   X", "   X", "   X", "   X", "   X", "   X", "   X", "   X", "   X",
                     "   X", "   X", "   X", "   X", "   X", "XXX XXX"}},
    {32514, {7, 11}, {"XXXXXXXXXXXXXXX", "XoooooooooooooX", " XXXXXXXXXXXXX", " XoooooooooooX", "  XoXoXoXoXoX",
                      "   XoXoXoXoX", "    XoXoXoX", "     XoXoX", "      XoX", "       X", "      XoX",
                      "     XoooX", "    XoooXooX", "   XoooXoooX", "  XoooXoXoooX", " XooXoXoXoXooX",
                      " XoXoXoXoXoXoX", " XXXXXXXXXXXXX", "XoooooooooooooX", "XXXXXXXXXXXXXXX"}},
    {32515, {7, 7}, {"       X", "       X", "       X", "       X", "       X", "       X", "       X",
                     "XXXXXXXXXXXXXXX", "       X", "       X", "       X", "       X", "       X", "       X",
                     "       X"}},
    {32516, {6, 0}, {"      X", "     XoX", "    XoooX", "   XoooooX", "  XoooooooX", " XoooooooooX",
                     "XXXXXoooXXXXX", "    XoooX", "    XoooX", "    XoooX", "    XoooX", "    XoooX",
                     "    XoooX", "    XoooX", "    XXXXX"}},
    {32640, {7, 7}, {"       X", "      XoX", "     XoooX", "    XXoXX", "  X   Xo   X", " XX   Xo   XX",
                     "XoXXXXXoXXXXoX", "Xoooooooooooooo", "XoXXXXXoXXXXoX", " XX   Xo   XX", "  X   Xo   X",
                     "    XXoXX", "     XoooX", "      XoX", "       X"}},
    {32641, {8, 8}, {"XXXXXXXXXXXXXXXX", "XooooooooooooooX", "XoXXXXXXXXXXXXoX", "XoX          XoX",
                     "XoX          XoX", "XoX          XoX", "XoX          XoX", "XoX          XoX",
                     "XoX          XoX", "XoX          XoX", "XoX          XoX", "XoX          XoX",
                     "XoX          XoX", "XoXXXXXXXXXXXXoX", "XooooooooooooooX", "XXXXXXXXXXXXXXXX"}},
    {32642, {7, 7}, {"XXXXXXX", "XoooooX", "XooooX", "XoooX", "XooXoX", "XoX XoX", "XX   XoX", "      XoX",
                     "       XoX   XX", "        XoX XoX", "         XoXooX", "          XoooX", "         XooooX",
                     "        XoooooX", "        XXXXXXX"}},
    {32643, {7, 7}, {"        XXXXXXX", "        XoooooX", "         XooooX", "          XoooX", "         XoXooX",
                     "        XoX XoX", "       XoX   XX", "      XoX", "XX   XoX", "XoX XoX", "XooXoX", "XoooX",
                     "XooooX", "XoooooX", "XXXXXXX"}},
    {32644, {8, 4}, {"   X         X", "  XX         XX", " XoXXXXXXXXXXXoX", "XoooooooooooooooX",
                     " XoXXXXXXXXXXXoX", "  XX         XX", "   X         X"}},
    {32645, {4, 8}, {"    X", "   XoX", "  XoooX", " XXoXoXX", "   XoX", "   XoX", "   XoX", "   XoX",
                     "   XoX", "   XoX", "   XoX", "   XoX", " XXoXoXX", "  XoooX", "   XoX", "    X"}},
};

HICON CursorFromArt(const CursorArt& a) {
  Surface pic(32, 32, false);
  pic.Fill(kKey);
  // The bound is tested before the element, so a picture that uses all 32 rows is not read past
  // the array. Characters beyond the 32nd are dropped.
  for (int y = 0; y < 32 && a.rows[y]; ++y)
    for (int x = 0; x < 32 && a.rows[y][x]; ++x) {
      char c = a.rows[y][x];
      if (c == 'X') pic.Set(x, y, RGB(0, 0, 0));
      if (c == 'o') pic.Set(x, y, RGB(255, 255, 255));
    }
  return CreateIconFromSurface(pic, kKey, true, a.hot);
}

// A disc with a character on it, or the application's window picture.
HICON DrawnIcon(WORD id) {
  HDC dc = CreateCompatibleDC(0);
  HBITMAP bm = CreateBitmap(32, 32, 1, 24, nullptr);
  HGDIOBJ oldBm = SelectObject(dc, bm);
  HBRUSH key = CreateSolidBrush(kKey);
  RECT all{0, 0, 32, 32};
  // Filling everything first leaves the key colour wherever nothing is drawn later, such as the
  // corners round a disc.
  FillRect(dc, &all, key);
  DeleteObject(key);
  struct Disc {
    WORD id;
    COLORREF fill, ink;
    const char* text;
  } const discs[] = {{32513, RGB(255, 0, 0), RGB(255, 255, 255), "X"},
                     {32514, RGB(255, 255, 255), RGB(0, 0, 0), "?"},
                     {32515, RGB(255, 255, 0), RGB(0, 0, 0), "!"},
                     {32516, RGB(255, 255, 255), RGB(0, 0, 255), "i"}};
  if (id == 32512) {
    // Rectangle leaves out its right and bottom edges, so the frame runs over columns 2 to 29 and
    // rows 4 to 27. The bar, columns 3 to 28 and rows 5 to 9, fits inside without covering it.
    Rectangle(dc, 2, 4, 30, 28);
    RECT bar{3, 5, 29, 10};
    HBRUSH navy = CreateSolidBrush(RGB(0, 0, 128));
    FillRect(dc, &bar, navy);
    DeleteObject(navy);
  }
  for (const Disc& d : discs) {
    if (d.id != id) continue;
    HBRUSH fill = CreateSolidBrush(d.fill);
    HGDIOBJ oldBrush = SelectObject(dc, fill);
    Ellipse(dc, 2, 2, 30, 30);
    // The brush has to leave the DC before it is deleted; the font and the bitmap below follow the
    // same order.
    SelectObject(dc, oldBrush);
    DeleteObject(fill);
    HFONT font = CreateFont(-20, 0, 0, 0, FW_BOLD, 0, 0, 0, 0, 0, 0, 0, 0, "Times New Roman");
    HGDIOBJ oldFont = SelectObject(dc, font);
    // Without this the character's cell would be painted in the background colour over the disc.
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, d.ink);
    DrawText(dc, d.text, 1, &all, DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_NOPREFIX);
    SelectObject(dc, oldFont);
    DeleteObject(font);
  }
  HICON icon = CreateIconFromSurface(*BitmapSurface(bm), kKey, false, POINT{16, 16});
  SelectObject(dc, oldBm);
  DeleteObject(bm);
  DeleteDC(dc);
  return icon;
}

}  // namespace

// The map key holds the cursor flag as well as the id, since 32512 to 32516 name both an icon and
// a cursor: 32512 is the window picture or the arrow.
HICON StandardImage(WORD id, bool cursor) {
  static std::map<std::pair<bool, WORD>, HICON> made;
  auto key = std::make_pair(cursor, id);
  if (auto it = made.find(key); it != made.end()) return it->second;
  HICON h = 0;
  if (cursor) {
    for (const CursorArt& a : kCursors)
      if (a.id == id) h = CursorFromArt(a);
  } else if (id >= 32512 && id <= 32516) {
    h = DrawnIcon(id);
  }
  if (GdiObject* o = Objects().Get(h)) o->stock = true;
  // An unknown id gives 0 and is not stored, so the map holds real handles only and such a request
  // searches again.
  if (h) made[key] = h;
  return h;
}

}  // namespace win::gdi
