// The screen composed from the windows' backing stores, and the headless back end's PNG files.
#include "win_gdi_windows.h"
#include "win_user.h"

namespace win::gdi {
namespace {

// The window and its children as composition sees them; offset is the screen point its rectangle
// is relative to (the parent's client origin, or (0, 0) for top-level windows).
WindowPicture Picture(HWND hwnd, POINT offset) {
  WindowPicture p;
  RECT wr{}, client{};
  GetWindowRect(hwnd, &wr);
  GetClientRect(hwnd, &client);
  POINT c{0, 0};
  ClientToScreen(hwnd, &c);
  p.rect = RECT{wr.left - offset.x, wr.top - offset.y, wr.right - offset.x, wr.bottom - offset.y};
  p.client = RECT{c.x - wr.left, c.y - wr.top, c.x - wr.left + client.right, c.y - wr.top + client.bottom};
  p.style = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
  p.visible = (p.style & WS_VISIBLE) != 0;
  p.store = WindowStore(hwnd);
  p.shape = WindowShape(hwnd);
  // An icon shows only its picture: the children of a minimised window stay hidden.
  if (p.style & WS_MINIMIZE) return p;
  // GW_CHILD is the top of the z-order; composition wants the bottom first.
  std::vector<HWND> kids;
  for (HWND k = GetWindow(hwnd, GW_CHILD); k; k = GetWindow(k, GW_HWNDNEXT)) kids.push_back(k);
  for (auto it = kids.rbegin(); it != kids.rend(); ++it) p.children.push_back(Picture(*it, c));
  return p;
}

std::vector<WindowPicture> TopLevels() {
  std::vector<HWND> tops;
  for (HWND h = GetWindow(GetDesktopWindow(), GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT)) tops.push_back(h);
  std::vector<WindowPicture> out;
  for (auto it = tops.rbegin(); it != tops.rend(); ++it) out.push_back(Picture(*it, POINT{0, 0}));
  return out;
}

}  // namespace

void ComposeScreen(Surface& desktop, const Region* damage) {
  SyncScreenSize();
  ComposeDesktop(desktop, GetSysColor(COLOR_BACKGROUND), TopLevels(), damage);
}

bool WriteDesktopPng(const std::string& path, std::string* error) {
  TheScreen().Recompose();
  return WritePng(TheScreen().Shown(), path, error);
}

bool WriteWindowPng(HWND hwnd, const std::string& path, std::string* error) {
  if (!IsWindow(hwnd)) {
    if (error) *error = "no such window";
    return false;
  }
  WindowPicture p = Picture(hwnd, POINT{0, 0});
  Surface out(p.rect.right - p.rect.left, p.rect.bottom - p.rect.top, false);
  ComposeWindow(p, out);
  return WritePng(out, path, error);
}

}  // namespace win::gdi
