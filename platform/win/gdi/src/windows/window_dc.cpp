// Window DCs over per-window backing stores, and the paint hooks of the session.
#include <map>

#include "win_gdi_session.h"
#include "win_gdi_windows.h"
#include "win_session.h"
#include "win_user.h"

namespace win::gdi {
namespace {

std::map<HWND, std::shared_ptr<Surface>>& Stores() {
  static std::map<HWND, std::shared_ptr<Surface>> stores;
  return stores;
}

std::map<HWND, std::shared_ptr<const Region>>& Shapes() {
  static std::map<HWND, std::shared_ptr<const Region>> shapes;
  return shapes;
}

Region& Damage() {
  static Region damage;
  return damage;
}

// The DCs GetDC, GetWindowDC and BeginPaint handed out, with the window each is on: ReleaseDC ends
// only these, so a memory DC given to it by mistake stays valid, as on Windows.
std::map<HDC, HWND>& Outstanding() {
  static std::map<HDC, HWND> dcs;
  return dcs;
}

std::function<void(const Region&)>& DamageListener() {
  static std::function<void(const Region&)> listener;
  return listener;
}

std::function<void()>& ScreenDrawListener() {
  static std::function<void()> listener;
  return listener;
}

RECT ScreenRect(HWND hwnd) {
  RECT r{};
  GetWindowRect(hwnd, &r);
  return r;
}

bool Visible(HWND hwnd) { return (GetWindowLong(hwnd, GWL_STYLE) & WS_VISIBLE) != 0; }

Region Minus(Region r, const RECT& screen, POINT origin) {
  RECT q{screen.left - origin.x, screen.top - origin.y, screen.right - origin.x, screen.bottom - origin.y};
  return Region::Combine(r, Region(q), Region::Op::Diff);
}

// What a DC on the window may draw on, in its store's coordinates, as Windows clips window DCs.
Region DrawableRegion(HWND hwnd, bool wholeWindow, POINT clientOrigin) {
  RECT wr = ScreenRect(hwnd);
  POINT origin{wr.left, wr.top};
  RECT client{};
  GetClientRect(hwnd, &client);
  Region r(wholeWindow ? RECT{0, 0, wr.right - wr.left, wr.bottom - wr.top}
                       : RECT{clientOrigin.x, clientOrigin.y, clientOrigin.x + client.right, clientOrigin.y + client.bottom});
  DWORD style = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
  if (style & WS_CLIPCHILDREN)
    for (HWND c = GetWindow(hwnd, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
      if (Visible(c)) r = Minus(r, ScreenRect(c), origin);
  if (style & WS_CLIPSIBLINGS)
    for (HWND s = GetWindow(hwnd, GW_HWNDPREV); s; s = GetWindow(s, GW_HWNDPREV))
      if (Visible(s)) r = Minus(r, ScreenRect(s), origin);
  return r;
}

HDC WindowDC(HWND hwnd, bool wholeWindow) {
  SyncScreenSize();
  HDC dc = 0;
  if (!hwnd) {
    TheScreen().Shown();  // makes the shown screen the display DC's surface
    dc = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
  } else if (std::shared_ptr<Surface> store = WindowStore(hwnd)) {
    RECT wr = ScreenRect(hwnd);
    POINT client{0, 0};
    ClientToScreen(hwnd, &client);
    POINT clientOrigin{client.x - wr.left, client.y - wr.top};
    dc = CreateSurfaceDC(store, wholeWindow ? POINT{0, 0} : clientOrigin, DrawableRegion(hwnd, wholeWindow, clientOrigin));
  }
  if (dc) Outstanding()[dc] = hwnd;
  return dc;
}

// The client DC clipped to the update region (client coordinates are the DC's device coordinates).
HDC BeginPaintDC(HWND hwnd, const std::vector<RECT>& update) {
  HDC hdc = WindowDC(hwnd, false);
  if (!hdc) return 0;
  HRGN area = CreateRectRgn(0, 0, 0, 0);
  for (const RECT& r : update) {
    HRGN piece = CreateRectRgnIndirect(&r);
    CombineRgn(area, area, piece, RGN_OR);
    DeleteObject(piece);
  }
  SelectClipRgn(hdc, area);
  DeleteObject(area);
  return hdc;
}

// Class brushes may be a system colour index plus one, as Windows allows.
bool Erase(HWND hwnd, HDC hdc, HBRUSH brush) {
  if (!brush) return false;
  RECT client{};
  GetClientRect(hwnd, &client);
  bool sysColor = brush <= COLOR_ENDCOLORS + 1;
  HBRUSH b = sysColor ? CreateSolidBrush(GetSysColor(brush - 1)) : brush;
  FillRect(hdc, &client, b);
  if (sysColor) DeleteObject(b);
  return true;
}

// The library leaves memory with the last module that needed it (PORTKEP2 in a test program that
// does not link the display): it then takes its hooks back, so that neither painting, the handle
// report nor the hooks' destructors at exit call into code that is gone.
struct Installation {
  Installation() { InstallWindowGdi(); }
  ~Installation() {
    SetPaintHooks({});
    SetGdiHooks({});
  }
};
const Installation installation;

}  // namespace

void SyncScreenSize() { SetScreenSize(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)); }

void InstallWindowGdi() {
  SyncScreenSize();
  PaintHooks hooks;
  hooks.begin = BeginPaintDC;
  hooks.end = [](HWND hwnd, HDC hdc) { ReleaseDC(hwnd, hdc); };
  hooks.erase = Erase;
  hooks.destroyed = [](HWND hwnd) {
    Stores().erase(hwnd);
    Shapes().erase(hwnd);
  };
  SetPaintHooks(std::move(hooks));
  SetGdiHooks(GdiHooks{GdiFreeResourcesPercent, GdiHandleReport});
  // New system colours: the top-level windows hear of it (as on Windows, they tell their children
  // if they want to) and the whole screen is painted again.
  SetSysColorChangeHook([] {
    SendMessage(HWND_BROADCAST, WM_SYSCOLORCHANGE, 0, 0);
    InvalidateRect(0, nullptr, TRUE);
  });
  TheScreen().Reset();
}

std::shared_ptr<Surface> WindowStore(HWND hwnd) {
  if (!IsWindow(hwnd)) {
    Stores().erase(hwnd);
    return nullptr;
  }
  RECT r = ScreenRect(hwnd);
  int w = std::max(0, static_cast<int>(r.right - r.left)), h = std::max(0, static_cast<int>(r.bottom - r.top));
  std::shared_ptr<Surface>& s = Stores()[hwnd];
  if (!s || s->Width() != w || s->Height() != h) {
    auto grown = std::make_shared<Surface>(w, h, false);
    for (int y = 0; s && y < std::min(h, s->Height()); ++y)
      std::copy_n(s->Row(y), std::min(w, s->Width()), grown->Row(y));
    s = grown;
  }
  return s;
}

void SetWindowShape(HWND hwnd, std::shared_ptr<const Region> shape) {
  if (!IsWindow(hwnd)) return;
  if (shape) Shapes()[hwnd] = std::move(shape);
  else Shapes().erase(hwnd);
}

std::shared_ptr<const Region> WindowShape(HWND hwnd) {
  auto it = Shapes().find(hwnd);
  return it == Shapes().end() ? nullptr : it->second;
}

Region TakeDamage() {
  Region d = std::move(Damage());
  Damage() = Region();
  return d;
}

void SetDamageListener(std::function<void(const Region&)> listener) { DamageListener() = std::move(listener); }
void SetScreenDrawListener(std::function<void()> listener) { ScreenDrawListener() = std::move(listener); }

}  // namespace win::gdi

using namespace win::gdi;

HDC GetDC(HWND hwnd) { return WindowDC(hwnd, false); }
HDC GetWindowDC(HWND hwnd) { return WindowDC(hwnd, true); }

// The DC is ended whatever window is named; the damage is the window it was on.
int ReleaseDC(HWND, HDC hdc) {
  auto it = Outstanding().find(hdc);
  if (it == Outstanding().end()) return 0;
  HWND hwnd = it->second;
  Outstanding().erase(it);
  DeleteDC(hdc);
  if (!hwnd && ScreenDrawListener()) ScreenDrawListener()();
  if (hwnd && IsWindow(hwnd)) {
    Region d(ScreenRect(hwnd));
    Damage() = Region::Combine(Damage(), d, Region::Op::Or);
    TheScreen().AddDamage(d);
    if (DamageListener()) DamageListener()(d);
  }
  return 1;
}
