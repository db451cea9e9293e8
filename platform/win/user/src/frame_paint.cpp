/*
 * Draws a window's non-client area (border, caption with its boxes, menu bar, scroll bars) on a
 * window DC, plus sunken edges round a dialog's edit, list and combo boxes. The frame painters
 * take their rectangles from LayoutOf, whose origin is the window's top left, just as the window
 * DC's is. A full frame paint goes from the border inward and ends with the menu and the bars; the
 * menu bar and the scroll bars can also be repainted alone. Two pieces of state outlive a paint: a
 * window property saying whether the frame is active, and a map of how each window's scroll bars
 * last looked.
 */
#include "frame_paint.h"

#include <map>

#include "frame_layout.h"
#include "menu_table.h"
#include "scroll_bars.h"
#include "scroll_math.h"
#include "win_controls.h"
#include "win_gdi_windows.h"

namespace win::user {
namespace {

// The property's presence means active; an inactive window has none, so a window never marked
// counts as inactive.
constexpr char kFrameOnProp[] = "TolvexFrameOn";

// color is a COLOR_ index, not an RGB value. It is looked up on each call, so a changed system
// colour shows at the next paint.
void FillColor(HDC hdc, const RECT& r, int color) {
  HBRUSH b = CreateSolidBrush(GetSysColor(color));
  FillRect(hdc, &r, b);
  DeleteObject(b);
}

// Fills a hollow border and leaves the inside untouched. The side strips stop short of the top and
// bottom ones, so no corner is filled twice.
void FillBand(HDC hdc, const RECT& r, int width, int color) {
  FillColor(hdc, RECT{r.left, r.top, r.right, r.top + width}, color);
  FillColor(hdc, RECT{r.left, r.bottom - width, r.right, r.bottom}, color);
  FillColor(hdc, RECT{r.left, r.top + width, r.left + width, r.bottom - width}, color);
  FillColor(hdc, RECT{r.right - width, r.top + width, r.right, r.bottom - width}, color);
}

// A one-pixel outline lying inside r, so r's right and bottom edges stay exclusive.
void Frame(HDC hdc, const RECT& r, int color) {
  HBRUSH b = CreateSolidBrush(GetSysColor(color));
  FrameRect(hdc, &r, b);
  DeleteObject(b);
}

// tipY is the row of the point and half is both the height and half the base: tip 10, half 4,
// pointing up gives a base on row 14 from cx - 4 to cx + 4. The pen has the brush's colour because
// Polygon's fill alone leaves out some edge pixels.
void Triangle(HDC hdc, int cx, int tipY, int half, bool up) {
  HBRUSH b = CreateSolidBrush(GetSysColor(COLOR_BTNTEXT));
  HPEN p = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNTEXT));
  HGDIOBJ ob = SelectObject(hdc, b), op = SelectObject(hdc, p);
  const int base = up ? tipY + half : tipY - half;
  const POINT pts[3] = {{cx, tipY}, {cx - half, base}, {cx + half, base}};
  Polygon(hdc, pts, 3);
  // The old objects go back first: a brush or pen still selected into a DC must not be deleted.
  SelectObject(hdc, ob);
  SelectObject(hdc, op);
  DeleteObject(b);
  DeleteObject(p);
}

// A raised caption button: face, white edge at the top left, two shadow rows at the bottom right.
void RaisedBox(HDC hdc, const RECT& r) {
  FillColor(hdc, r, COLOR_BTNFACE);
  FillColor(hdc, RECT{r.left, r.top, r.right - 1, r.top + 1}, COLOR_BTNHIGHLIGHT);
  FillColor(hdc, RECT{r.left, r.top, r.left + 1, r.bottom - 1}, COLOR_BTNHIGHLIGHT);
  // The shadows come last and cover the ends of the white lines, so the top right and bottom left
  // corners are shadow.
  FillColor(hdc, RECT{r.left, r.bottom - 2, r.right, r.bottom}, COLOR_BTNSHADOW);
  FillColor(hdc, RECT{r.right - 2, r.top, r.right, r.bottom}, COLOR_BTNSHADOW);
}

// kind is a hit-test code: HTMINBUTTON and HTMAXBUTTON pick their arrows, and callers pass
// HTNOWHERE for the restore picture.
void MinMaxBox(HDC hdc, RECT r, int kind) {
  // The caption's boxes stand on the frame colour, one pixel in on the left.
  FillColor(hdc, RECT{r.left, r.top, r.left + 1, r.bottom}, COLOR_WINDOWFRAME);
  r.left += 1;
  RaisedBox(hdc, r);
  // The 2 leaves out the shadow columns and rows, which centres the arrow on the visible face.
  const int cx = (r.left + r.right - 2) / 2, cy = (r.top + r.bottom - 2) / 2;
  if (kind == HTMINBUTTON) {
    Triangle(hdc, cx, cy + 2, 4, false);
  } else if (kind == HTMAXBUTTON) {
    Triangle(hdc, cx, cy - 2, 4, true);
  } else {  // restore: up and down
    // With half 3 the bases fall on cy - 2 and cy + 2, leaving three clear rows between the two
    // arrows.
    Triangle(hdc, cx, cy - 5, 3, true);
    Triangle(hdc, cx, cy + 5, 3, false);
  }
}

void SystemBox(HDC hdc, RECT r) {
  FillColor(hdc, r, COLOR_BTNFACE);
  FillColor(hdc, RECT{r.right - 1, r.top, r.right, r.bottom}, COLOR_WINDOWFRAME);
  // The bar: white with a black edge and a grey shadow below and right.
  const int cy = (r.top + r.bottom) / 2;
  // The bar is three rows high, so once framed a single white row is left. Its shadow is the same
  // rectangle moved by one pixel and has to be drawn before it.
  RECT bar{r.left + 3, cy - 2, r.right - 4, cy + 1};
  FillColor(hdc, RECT{bar.left + 1, bar.top + 1, bar.right + 1, bar.bottom + 1}, COLOR_BTNSHADOW);
  FillColor(hdc, bar, COLOR_BTNHIGHLIGHT);
  Frame(hdc, bar, COLOR_WINDOWFRAME);
}

// direction is a VK_ arrow key code; anything but up, down or left points right. The tip lies two
// pixels from the centre and the base two pixels beyond it, four to either side.
void Arrow(HDC hdc, const RECT& r, int direction) {
  const int cx = (r.left + r.right - 1) / 2, cy = (r.top + r.bottom - 1) / 2;
  HBRUSH b = CreateSolidBrush(GetSysColor(COLOR_BTNTEXT));
  HPEN p = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNTEXT));
  HGDIOBJ ob = SelectObject(hdc, b), op = SelectObject(hdc, p);
  POINT pts[3];
  switch (direction) {
    case VK_UP: pts[0] = {cx, cy - 2}; pts[1] = {cx - 4, cy + 2}; pts[2] = {cx + 4, cy + 2}; break;
    case VK_DOWN: pts[0] = {cx, cy + 2}; pts[1] = {cx - 4, cy - 2}; pts[2] = {cx + 4, cy - 2}; break;
    case VK_LEFT: pts[0] = {cx - 2, cy}; pts[1] = {cx + 2, cy - 4}; pts[2] = {cx + 2, cy + 4}; break;
    default: pts[0] = {cx + 2, cy}; pts[1] = {cx - 2, cy - 4}; pts[2] = {cx - 2, cy + 4}; break;
  }
  Polygon(hdc, pts, 3);
  SelectObject(hdc, ob);
  SelectObject(hdc, op);
  DeleteObject(b);
  DeleteObject(p);
}

// What a window scroll bar shows: its place and its thumb's offset (-1 without one).
struct BarLook {
  RECT rect{};
  int thumb = -1;
  bool operator==(const BarLook& o) const { return EqualRect(&rect, &o.rect) && thumb == o.thumb; }
};

struct BarsLook {
  BarLook vert, horz;
  bool operator==(const BarsLook& o) const { return vert == o.vert && horz == o.horz; }
};

// What each window's bars were last painted as: a change of position or range that moves no pixel (a
// list of thousands of lines losing one) paints nothing.
std::map<HWND, BarsLook>& PaintedBars() {
  static std::map<HWND, BarsLook> painted;
  return painted;
}

// Arrow buttons are as long as the bar is thick, which makes them square. The same figure serves
// as the thumb's length.
int ArrowOf(const RECT& r, bool vertical) { return vertical ? r.right - r.left : r.bottom - r.top; }

// Lengthwise the track lies between the buttons; across, it leaves one pixel each side for the
// bar's outline. A vertical bar 17 wide and 100 high at 0, 0 has the track 1, 17, 16, 83, which is
// 66 long.
RECT TrackOf(const RECT& r, bool vertical) {
  const int arrow = ArrowOf(r, vertical);
  return vertical ? RECT{r.left + 1, r.top + arrow, r.right - 1, r.bottom - arrow}
                  : RECT{r.left + arrow, r.top + 1, r.right - arrow, r.bottom - 1};
}

// The thumb's offset along the track, -1 when the bar shows none.
int ThumbAt(const RECT& r, bool vertical, const ScrollState* state) {
  const RECT track = TrackOf(r, vertical);
  const int arrow = ArrowOf(r, vertical);
  const int length = vertical ? track.bottom - track.top : track.right - track.left;
  // No thumb without a range to scroll or without room for it: a vertical bar 17 wide and 40 high
  // has a track of 6, less than the 17 a thumb needs. The null test must stay ahead of the reads
  // of state.
  if (IsRectEmpty(&r) || !state || state->max <= state->min || length < arrow) return -1;
  return ThumbOffset(*state, length, arrow);
}

// Uses the same ThumbAt as PaintBar, so the look compared and the pixels drawn cannot disagree.
BarsLook LookOf(HWND hwnd, const FrameLayout& l) {
  return BarsLook{{l.vScroll, ThumbAt(l.vScroll, true, ScrollStateOf(hwnd, SB_VERT))},
                  {l.hScroll, ThumbAt(l.hScroll, false, ScrollStateOf(hwnd, SB_HORZ))}};
}

// A scroll bar: framed arrow buttons at both ends, the track between, the thumb on it.
void PaintBar(HDC hdc, const RECT& r, bool vertical, const ScrollState* state) {
  if (IsRectEmpty(&r)) return;
  Frame(hdc, r, COLOR_WINDOWFRAME);
  const int arrow = ArrowOf(r, vertical);
  const RECT first = vertical ? RECT{r.left, r.top, r.right, r.top + arrow} : RECT{r.left, r.top, r.left + arrow, r.bottom};
  const RECT last = vertical ? RECT{r.left, r.bottom - arrow, r.right, r.bottom} : RECT{r.right - arrow, r.top, r.right, r.bottom};
  const RECT track = TrackOf(r, vertical);
  FillColor(hdc, track, COLOR_SCROLLBAR);
  for (const RECT& b : {first, last}) {
    Frame(hdc, b, COLOR_WINDOWFRAME);
    RaisedBox(hdc, RECT{b.left + 1, b.top + 1, b.right - 1, b.bottom - 1});
  }
  Arrow(hdc, first, vertical ? VK_UP : VK_LEFT);
  Arrow(hdc, last, vertical ? VK_DOWN : VK_RIGHT);
  const int at = ThumbAt(r, vertical, state);
  if (at < 0) return;
  // The thumb's outline reaches one pixel past its length at both ends. At offset 0 it therefore
  // falls on the first button's border line, so the two share one line; this needs the buttons to
  // be drawn already.
  RECT thumb = vertical ? RECT{r.left, track.top + at - 1, r.right, track.top + at + arrow + 1}
                        : RECT{track.left + at - 1, r.top, track.left + at + arrow + 1, r.bottom};
  Frame(hdc, thumb, COLOR_WINDOWFRAME);
  RaisedBox(hdc, RECT{thumb.left + 1, thumb.top + 1, thumb.right - 1, thumb.bottom - 1});
}

void PaintScrollBars(HWND hwnd, HDC hdc, const FrameLayout& l) {
  // Recorded on every paint of the bars, a full frame paint included, so that a later
  // PaintWindowScrollBars compares with what is really on the screen.
  PaintedBars()[hwnd] = LookOf(hwnd, l);
  PaintBar(hdc, l.vScroll, true, ScrollStateOf(hwnd, SB_VERT));
  PaintBar(hdc, l.hScroll, false, ScrollStateOf(hwnd, SB_HORZ));
  // Where both bars are present, the square at their meeting belongs to neither and would keep old
  // pixels.
  if (!IsRectEmpty(&l.vScroll) && !IsRectEmpty(&l.hScroll))
    FillColor(hdc, RECT{l.vScroll.left, l.hScroll.top, l.vScroll.right, l.hScroll.bottom}, COLOR_BTNFACE);
}

// A child window, such as an MDI child, looks active only while the top-level window above it is
// active too. The walk up stops at the first window without WS_CHILD.
bool CaptionActive(HWND hwnd) {
  if (!FrameActive(hwnd)) return false;
  HWND top = hwnd;
  while (GetWindowLong(top, GWL_STYLE) & WS_CHILD) top = GetParent(top);
  return top == hwnd || FrameActive(top);
}

void PaintMenu(HDC hdc, const FrameLayout& l, HMENU menu) {
  const Menu* m = MenuFromHandle(menu);
  if (!m || IsRectEmpty(&l.menuBar)) return;
  RECT face = l.menuBar;
  face.bottom -= 1;
  FillColor(hdc, face, COLOR_MENU);
  FillColor(hdc, RECT{l.menuBar.left, l.menuBar.bottom - 1, l.menuBar.right, l.menuBar.bottom}, COLOR_WINDOWFRAME);
  HGDIOBJ oldFont = SelectObject(hdc, GetStockObject(SYSTEM_FONT));
  SetBkMode(hdc, TRANSPARENT);
  for (const MenuBarItem& item : l.items) {
    // The layout must come from this same menu as it is now, since the item's index goes straight
    // into the menu's entries.
    const MenuEntry& e = m->items[static_cast<size_t>(item.index)];
    RECT r = item.rect;
    // Clipped to the face so that a highlight cannot paint over the line under the bar.
    IntersectRect(&r, &r, &face);
    const bool hilite = (e.flags & MF_HILITE) != 0;
    if (const BarGlyph glyph = GlyphOf(e); glyph != BarGlyph::None) {
      if (glyph == BarGlyph::SystemBox) SystemBox(hdc, r);
      else MinMaxBox(hdc, r, HTNOWHERE);
      // The pictures have fixed colours, so highlighting inverts the finished box instead of
      // filling behind it.
      if (hilite) PatBlt(hdc, r.left, r.top, r.right - r.left, r.bottom - r.top, DSTINVERT);
      continue;
    }
    if (hilite) FillColor(hdc, r, COLOR_HIGHLIGHT);
    const bool grayed = (e.flags & (MF_GRAYED | MF_DISABLED)) != 0;
    // Gray wins over highlight: a disabled item under the selection keeps its gray text on the
    // highlight colour.
    SetTextColor(hdc, GetSysColor(grayed ? COLOR_GRAYTEXT : hilite ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT));
    RECT text = r;
    DrawText(hdc, e.text.c_str(), -1, &text, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
  }
  SelectObject(hdc, oldFont);
}

}  // namespace

// Only stores the state; nothing is repainted here, so the caller has to paint the frame for it to
// show.
void SetFrameActive(HWND hwnd, bool active) {
  if (active) SetProp(hwnd, kFrameOnProp, 1);
  else RemoveProp(hwnd, kFrameOnProp);
}

bool FrameActive(HWND hwnd) { return GetProp(hwnd, kFrameOnProp) != 0; }

void PaintMenuBar(HWND hwnd) {
  HMENU menu = MenuBarOf(hwnd);
  if (!menu || IsIconic(hwnd) || !IsWindowVisible(hwnd)) return;
  const FrameLayout l = LayoutOf(hwnd);
  HDC hdc = GetWindowDC(hwnd);
  PaintMenu(hdc, l, menu);
  ReleaseDC(hwnd, hdc);
}

void PaintFrame(HWND hwnd) {
  const DWORD style = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
  if (style & WS_MINIMIZE) return;
  const FrameLayout l = LayoutOf(hwnd);
  // A window with no non-client parts to draw returns before a window DC is taken.
  if (l.frame == 0 && IsRectEmpty(&l.caption) && IsRectEmpty(&l.menuBar) && IsRectEmpty(&l.vScroll) &&
      IsRectEmpty(&l.hScroll))
    return;
  const RECT& r = l.window;
  HDC hdc = GetWindowDC(hwnd);
  const bool active = CaptionActive(hwnd);
  // Only the frame's band is painted: what lies inside it belongs to the caption, the menu bar and
  // whatever the window's own WM_NCCALCSIZE set aside (a tool bar draws there before the default).
  if (l.thick) {
    FillBand(hdc, r, l.frame, active ? COLOR_ACTIVEBORDER : COLOR_INACTIVEBORDER);
    Frame(hdc, r, COLOR_WINDOWFRAME);
    // The inner line lies on the last pixel of the band. With a frame of 4 the lines are on pixels
    // 0 and 3, leaving 1 and 2 in the border colour.
    RECT in{l.frame - 1, l.frame - 1, r.right - l.frame + 1, r.bottom - l.frame + 1};
    Frame(hdc, in, COLOR_WINDOWFRAME);
  } else if (l.frame > 1) {
    FillBand(hdc, r, l.frame, active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
    Frame(hdc, r, COLOR_WINDOWFRAME);
  } else if (l.frame == 1) {
    Frame(hdc, r, COLOR_WINDOWFRAME);
  }
  if (!IsRectEmpty(&l.caption)) {
    const RECT& cap = l.caption;
    FillColor(hdc, cap, active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
    // The caption rectangle ends above its bottom line, so the line goes on the row cap.bottom
    // itself.
    FillColor(hdc, RECT{cap.left, cap.bottom, cap.right, cap.bottom + 1}, COLOR_WINDOWFRAME);
    RECT text = cap;
    if (!IsRectEmpty(&l.sysBox)) {
      SystemBox(hdc, l.sysBox);
      text.left = l.sysBox.right;
    }
    if (!IsRectEmpty(&l.maxBox)) {
      MinMaxBox(hdc, l.maxBox, (style & WS_MAXIMIZE) ? HTNOWHERE : HTMAXBUTTON);
      text.right = l.maxBox.left;
    }
    // Handled after the maximise box, so that with both present the title ends at the minimise
    // box's left edge.
    if (!IsRectEmpty(&l.minBox)) {
      MinMaxBox(hdc, l.minBox, HTMINBUTTON);
      text.right = l.minBox.left;
    }
    char title[256];
    // A title longer than 255 characters is cut to fit, ending NUL included.
    GetWindowText(hwnd, title, sizeof title);
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, GetSysColor(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
    HGDIOBJ old = SelectObject(hdc, GetStockObject(SYSTEM_FONT));
    // DT_NOPREFIX shows an "&" in a title as it is; menu texts are drawn without the flag, so
    // there it underlines the next letter.
    DrawText(hdc, title, -1, &text, DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_NOPREFIX);
    SelectObject(hdc, old);
  }
  PaintMenu(hdc, l, MenuBarOf(hwnd));
  PaintScrollBars(hwnd, hdc, l);
  ReleaseDC(hwnd, hdc);
}

void PaintWindowScrollBars(HWND hwnd) {
  if (IsIconic(hwnd) || !IsWindowVisible(hwnd)) return;
  const FrameLayout l = LayoutOf(hwnd);
  const auto painted = PaintedBars().find(hwnd);
  // A window with no record yet is painted in full. The comparison covers place and thumb offset
  // only, so a change of system colours needs PaintFrame.
  if (painted != PaintedBars().end() && painted->second == LookOf(hwnd, l)) return;
  HDC hdc = GetWindowDC(hwnd);
  PaintScrollBars(hwnd, hdc, l);
  ReleaseDC(hwnd, hdc);
}

// To be called as a window goes: Windows may give its handle to a new window, which would then
// inherit the old look and skip its first paint.
void ForgetPaintedScrollBars(HWND hwnd) { PaintedBars().erase(hwnd); }

// hdc must be a DC for the dialog's client area, as the edges are drawn on the dialog and not in
// the controls. Only direct children are visited.
void PaintControlFrames3d(HWND dialog, HDC hdc) {
  for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    if (!IsWindowVisible(c)) continue;
    // A longer class name is cut to 15 characters, which is still too long to match one of the
    // three names.
    char name[16];
    GetClassName(c, name, sizeof name);
    const bool framed = lstrcmpi(name, "EDIT") == 0 || lstrcmpi(name, "LISTBOX") == 0 || lstrcmpi(name, "COMBOBOX") == 0;
    if (!framed) continue;
    RECT r;
    GetWindowRect(c, &r);
    POINT tl{r.left, r.top}, br{r.right, r.bottom};
    ScreenToClient(dialog, &tl);
    ScreenToClient(dialog, &br);
    // A sunken edge just outside the control: shadow above and left, highlight below and right.
    HPEN shadow = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
    HPEN light = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNHIGHLIGHT));
    HGDIOBJ old = SelectObject(hdc, shadow);
    // LineTo leaves out its end point, hence the extra pixel in the targets. For a control from
    // 10, 10 to 50, 30 the shadow runs up column 9 from row 30 and along row 9 to column 50; the
    // light runs down column 50 from row 10 and back along row 30 to column 10.
    MoveTo(hdc, tl.x - 1, br.y);
    LineTo(hdc, tl.x - 1, tl.y - 1);
    LineTo(hdc, br.x + 1, tl.y - 1);
    SelectObject(hdc, light);
    MoveTo(hdc, br.x, tl.y);
    LineTo(hdc, br.x, br.y);
    LineTo(hdc, tl.x - 1, br.y);
    SelectObject(hdc, old);
    DeleteObject(shadow);
    DeleteObject(light);
  }
}

}  // namespace win::user
