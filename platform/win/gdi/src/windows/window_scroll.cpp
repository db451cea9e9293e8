// ScrollWindow: the client area's pixels move in the window's backing store, and so does the update
// region, so a part that was waiting to be painted is still painted where its pixels went.
#include "win_gdi_session.h"
#include "win_gdi_windows.h"
#include "win_session.h"
#include "win_user.h"

using namespace win::gdi;

namespace {

Region RegionOf(const RECT& r) { return IsRectEmpty(&r) ? Region() : Region(r); }

}  // namespace

void ScrollWindow(HWND hwnd, int dx, int dy, const RECT* scroll, const RECT* clip) {
  std::vector<RECT> pending;
  bool erasePending = false;
  if (!win::GetUpdateRects(hwnd, &pending, &erasePending)) return;
  RECT client;
  GetClientRect(hwnd, &client);
  RECT sr = client, cr = client;
  if (scroll && !IntersectRect(&sr, scroll, &client)) SetRectEmpty(&sr);
  if (clip && !IntersectRect(&cr, clip, &client)) SetRectEmpty(&cr);
  RECT from{}, to{};
  IntersectRect(&from, &sr, &cr);
  RECT moved = from;
  OffsetRect(&moved, dx, dy);
  IntersectRect(&to, &moved, &cr);

  HDC dc = GetDC(hwnd);
  if (!dc) return;
  ScrollDC(dc, dx, dy, &sr, &cr, 0, nullptr);
  ReleaseDC(hwnd, dc);

  // In the area the pixels moved into, a pixel is invalid when the one it came from was; what the
  // move uncovered is invalid; everything else keeps its state.
  Region update;
  for (const RECT& r : pending) update = Region::Combine(update, Region(r), Region::Op::Or);
  Region carried = Region::Combine(update, RegionOf(from), Region::Op::And);
  carried.Offset(dx, dy);
  carried = Region::Combine(carried, RegionOf(to), Region::Op::And);
  Region kept = Region::Combine(update, RegionOf(to), Region::Op::Diff);
  Region uncovered = Region::Combine(RegionOf(from), RegionOf(to), Region::Op::Diff);
  ValidateRect(hwnd, nullptr);
  for (const Region& part : {kept, carried})
    for (const RECT& r : part.Rects()) InvalidateRect(hwnd, &r, erasePending);
  for (const RECT& r : uncovered.Rects()) InvalidateRect(hwnd, &r, TRUE);

  if (scroll) return;
  // Scrolling the whole client area carries the child windows with it.
  std::vector<HWND> children;
  for (HWND c = GetWindow(hwnd, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) children.push_back(c);
  for (HWND c : children) {
    if (!IsWindow(c)) continue;
    RECT r;
    GetWindowRect(c, &r);
    POINT at{r.left, r.top};
    ScreenToClient(hwnd, &at);
    SetWindowPos(c, 0, at.x + dx, at.y + dy, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
}
