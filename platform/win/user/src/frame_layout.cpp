/*
 * Works out where the parts of a window's frame lie and which part a point hits. LayoutFrame needs
 * only style, menu and size: it takes border, caption, menu bar and scroll bars off the window in
 * that order and leaves the client area. LayoutOf starts from that result and replaces client area
 * and scroll bars with the live window's positions. HitTestLayout reads the finished layout.
 * Coordinates count from the window's top left corner, so a screen point must be shifted before
 * the hit test.
 */
#include "frame_layout.h"

#include <algorithm>
#include <string>

#include "control_draw.h"
#include "menu_labels.h"
#include "menu_table.h"
#include "win_controls.h"

namespace win::user {
namespace {

constexpr int kBarItemPadding = 8;  // on each side of an item's text

RECT Box(int left, int top, int right, int bottom) { return RECT{left, top, right, bottom}; }

void LayoutBar(FrameLayout& l, HMENU menu, int top) {
  const Menu* m = MenuFromHandle(menu);
  if (!m) return;
  const int left = l.frame, right = std::max(l.frame + 1, l.window.right - l.frame);
  // Rows are one pixel short of the metric, and the bar's rectangle adds that pixel once at the
  // bottom: at a metric of 19, one row makes 19 pixels and two make 37.
  const int row = MenuBarRowHeight() - 1;
  int x = left, y = top;
  std::vector<size_t> helpRow;  // items from the MF_HELP item on are pushed to the right of their row
  auto pushRight = [&] {
    if (helpRow.empty()) return;
    // The whole run moves by the gap behind its last item, which keeps the spacing within it.
    const int shift = right - l.items[helpRow.back()].rect.right;
    if (shift > 0)
      for (size_t k : helpRow) OffsetRect(&l.items[k].rect, shift, 0);
    helpRow.clear();
  };
  for (size_t i = 0; i < m->items.size(); ++i) {
    const MenuEntry& e = m->items[i];
    const int w = GlyphOf(e) != BarGlyph::None ? GetSystemMetrics(SM_CXSIZE) + 1 : LabelWidth(e.text) + 2 * kBarItemPadding;
    const bool breakHere = (e.flags & (MF_MENUBARBREAK | MF_MENUBREAK)) && x > left;
    // An item wider than the bar stays on its row when it is the first there; without x > left it
    // would leave an empty row above.
    if (breakHere || (x > left && x + w > right)) {
      pushRight();
      x = left;
      y += row;
    }
    l.items.push_back(MenuBarItem{static_cast<int>(i), Box(x, y, x + w, y + row)});
    // Holds indices rather than pointers, since l.items may reallocate as it grows.
    if ((e.flags & MF_HELP) || !helpRow.empty()) helpRow.push_back(l.items.size() - 1);
    x += w;
  }
  pushRight();
  l.menuBar = Box(left, top, right, y + row + 1);
}

}  // namespace

int MenuBarRowHeight() { return GetSystemMetrics(SM_CYMENU); }

BarGlyph GlyphOf(const MenuEntry& e) {
  // A popup is taken for a system menu when its first item is SC_RESTORE.
  if (e.flags & MF_POPUP) return GetMenuItemID(e.popup, 0) == SC_RESTORE ? BarGlyph::SystemBox : BarGlyph::None;
  return e.id == SC_RESTORE ? BarGlyph::Restore : BarGlyph::None;
}

HMENU MenuBarOf(HWND hwnd) {
  // A child window keeps its control ID where other windows keep a menu handle, so GetMenu would
  // not give a menu.
  if (GetWindowLong(hwnd, GWL_STYLE) & WS_CHILD) return 0;
  return GetMenu(hwnd);
}

FrameLayout LayoutFrame(DWORD style, HMENU menu, int width, int height) {
  FrameLayout l;
  l.style = style;
  l.window = Box(0, 0, width, height);
  if (style & WS_MINIMIZE) {
    l.client = l.window;
    return l;
  }
  if (style & WS_THICKFRAME) {
    l.frame = GetSystemMetrics(SM_CXFRAME);
    l.thick = true;
  } else if ((style & WS_CAPTION) == WS_DLGFRAME) {
    // WS_CAPTION is WS_BORDER and WS_DLGFRAME together, so this case means a dialog frame without
    // the border bit; a captioned window that cannot be sized gets the thin border below.
    l.frame = GetSystemMetrics(SM_CXDLGFRAME);
  } else if (style & WS_BORDER) {
    l.frame = GetSystemMetrics(SM_CXBORDER);
  }
  int top = l.frame;
  if ((style & WS_CAPTION) == WS_CAPTION) {
    const int height = GetSystemMetrics(SM_CYCAPTION) - 1;  // the last row is the line under the caption
    l.caption = Box(l.frame, l.frame, width - l.frame, l.frame + height - 1);
    const int box = height;
    // Shrinks as boxes are taken from it, so the minimize box moves into the corner when there is
    // no maximize box.
    RECT rest = l.caption;
    if (style & WS_SYSMENU) {
      l.sysBox = Box(rest.left, rest.top, rest.left + box, rest.bottom);
      rest.left += box;
    }
    if (style & WS_MAXIMIZEBOX) {
      l.maxBox = Box(rest.right - box, rest.top, rest.right, rest.bottom);
      rest.right -= box;
    }
    if (style & WS_MINIMIZEBOX) l.minBox = Box(rest.right - box, rest.top, rest.right, rest.bottom);
    top += height;
  }
  if (menu && !(style & WS_CHILD)) {
    LayoutBar(l, menu, top);
    top = l.menuBar.bottom;
  }
  l.client = Box(l.frame, top, width - l.frame, height - l.frame);
  // The scroll bars take the right and bottom of what is left; their outer edge lies on a border.
  const int overlap = l.frame > 0 ? 1 : 0;
  if (style & WS_VSCROLL) {
    const int w = GetSystemMetrics(SM_CXVSCROLL);
    // With the client's right edge at 100, a width of 17 and an overlap of 1, the bar spans 84 to
    // 101 and the client then ends at 84.
    l.vScroll = Box(l.client.right - w + overlap, l.client.top - overlap, l.client.right + overlap, l.client.bottom + overlap);
    l.client.right = std::max(l.client.left, l.client.right - w + overlap);
  }
  if (style & WS_HSCROLL) {
    const int h = GetSystemMetrics(SM_CYHSCROLL);
    l.hScroll = Box(l.client.left - overlap, l.client.bottom - h + overlap, l.client.right + overlap, l.client.bottom + overlap);
    l.client.bottom = std::max(l.client.top, l.client.bottom - h + overlap);
    // The horizontal bar already stops at the narrowed client, so ending this one at its top edge
    // leaves the corner free, with the bars sharing one border line.
    if (style & WS_VSCROLL) l.vScroll.bottom = l.hScroll.top + overlap;
  }
  // A window smaller than its frame gets an empty client area, not an inverted one.
  if (l.client.right < l.client.left) l.client.right = l.client.left;
  if (l.client.bottom < l.client.top) l.client.bottom = l.client.top;
  return l;
}

FrameLayout LayoutOf(HWND hwnd) {
  RECT r;
  GetWindowRect(hwnd, &r);
  FrameLayout l = LayoutFrame(static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)), MenuBarOf(hwnd), r.right - r.left,
                              r.bottom - r.top);
  if (l.style & WS_MINIMIZE) return l;
  // The client area is where the window's own WM_NCCALCSIZE put it (it may have set more aside, a tool
  // bar for one); the scroll bars lie along it.
  RECT c;
  GetClientRect(hwnd, &c);
  POINT origin{0, 0};
  ClientToScreen(hwnd, &origin);
  // Turns client coordinates into window ones, which the rest of the layout uses.
  OffsetRect(&c, origin.x - r.left, origin.y - r.top);
  l.client = c;
  const int overlap = l.frame > 0 ? 1 : 0;
  // GetClientRect already leaves the bars out, so they are placed outside c and nothing is taken
  // off the client here.
  if (l.style & WS_VSCROLL)
    l.vScroll = Box(c.right, c.top - overlap, c.right + GetSystemMetrics(SM_CXVSCROLL), c.bottom + overlap);
  if (l.style & WS_HSCROLL)
    l.hScroll = Box(c.left - overlap, c.bottom, c.right + overlap, c.bottom + GetSystemMetrics(SM_CYHSCROLL));
  return l;
}

int HitTestLayout(const FrameLayout& l, POINT p, bool iconic) {
  if (!PtInRect(&l.window, p)) return HTNOWHERE;
  if (iconic) return HTCAPTION;  // an icon is dragged like a caption
  // The scroll bars are tested before the frame because their outer edge lies on it; that shared
  // pixel counts as the bar.
  if (PtInRect(&l.client, p)) return HTCLIENT;
  if (PtInRect(&l.vScroll, p)) return HTVSCROLL;
  if (PtInRect(&l.hScroll, p)) return HTHSCROLL;
  const int f = l.frame;
  const bool inFrame = p.x < f || p.y < f || p.x >= l.window.right - f || p.y >= l.window.bottom - f;
  if (inFrame) {
    if (!l.thick) return HTBORDER;
    // Corners reach along each side as far as a caption box is wide, as in Windows.
    const int reachX = GetSystemMetrics(SM_CXSIZE) + f, reachY = GetSystemMetrics(SM_CYSIZE) + f;
    // With a frame of 4 and a box width of 18 the reach is 22, so in a wide window (10, 2) is the
    // top left corner and (30, 2) the top edge.
    const bool left = p.x < reachX, right = p.x >= l.window.right - reachX;
    const bool top = p.y < reachY, bottom = p.y >= l.window.bottom - reachY;
    if (p.y < f) return left ? HTTOPLEFT : right ? HTTOPRIGHT : HTTOP;
    if (p.y >= l.window.bottom - f) return left ? HTBOTTOMLEFT : right ? HTBOTTOMRIGHT : HTBOTTOM;
    if (p.x < f) return top ? HTTOPLEFT : bottom ? HTBOTTOMLEFT : HTLEFT;
    return top ? HTTOPRIGHT : bottom ? HTBOTTOMRIGHT : HTRIGHT;
  }
  // The extra pixel is the line under the caption; the boxes end above it, so it hits as
  // HTCAPTION.
  if (!IsRectEmpty(&l.caption) && p.y < l.caption.bottom + 1) {
    if (PtInRect(&l.sysBox, p)) return HTSYSMENU;
    if (PtInRect(&l.minBox, p)) return HTMINBUTTON;
    if (PtInRect(&l.maxBox, p)) return HTMAXBUTTON;
    return HTCAPTION;
  }
  if (PtInRect(&l.menuBar, p)) return HTMENU;
  // Reached for space that belongs to no part, such as what a window's own WM_NCCALCSIZE set
  // aside.
  return HTNOWHERE;
}

}  // namespace win::user
