// Window device contexts and the screen: each window draws into a backing store of its own, and
// the desktop is composed from the stores. Loading this library installs the session's paint hooks
// (BeginPaint's DC, WM_ERASEBKGND's fill).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "win_gdi.h"

HDC GetDC(HWND hwnd);        // the client area; 0: the whole screen
HDC GetWindowDC(HWND hwnd);  // the whole window, frame included
int ReleaseDC(HWND hwnd, HDC hdc);

// USER's calls that need GDI: the update region as a region object, and scrolling a window's pixels.
int GetUpdateRgn(HWND hwnd, HRGN rgn, BOOL erase);  // the region's kind, ERROR for a bad handle
void InvalidateRgn(HWND hwnd, HRGN rgn, BOOL erase);  // rgn 0: the whole client area
void ValidateRgn(HWND hwnd, HRGN rgn);                // rgn 0: all of it
// Moves the client area's pixels (within scroll, or all of it; never outside clip) by dx, dy and
// invalidates what the move uncovered, with erasing; the update region moves with the pixels. With
// no scroll rectangle the child windows move as well.
void ScrollWindow(HWND hwnd, int dx, int dy, const RECT* scroll, const RECT* clip);

namespace win::gdi {

// Puts the paint hooks in place again (after a test replaced them) and starts the shown screen
// afresh from the windows there are.
void InstallWindowGdi();
// GDI's screen size (the display's device caps) from USER's: a session may have another size than
// the one there was when this library was loaded.
void SyncScreenSize();

// The backing store of a window, sized to its window rectangle (made or resized on demand; what it
// held stays at the top left). Null for a handle that is no window.
std::shared_ptr<Surface> WindowStore(HWND hwnd);
// Where a window shows and hides what lies beneath it, in its own coordinates (its top-left is
// (0, 0)); null shows all of it (the default). A group box shows only its frame and caption, so what
// its parent draws inside the box shows, as in Windows.
void SetWindowShape(HWND hwnd, std::shared_ptr<const Region> shape);
std::shared_ptr<const Region> WindowShape(HWND hwnd);

// What the screen shows: the windows' composition with what DCs on the screen (GetDC(0): tracking
// and drag rectangles) drew over it. That drawing stays until it is drawn away, until a window DC
// given back over it shows the window there again, or until the composition under it changes. The
// headless back end and the X11 back end both show this one surface; GetDC(0) draws on it.
class ShownScreen {
 public:
  Surface& Shown();
  // A window DC drew here (screen coordinates); ReleaseDC reports it.
  void AddDamage(const Region& damage);
  // Shows the windows again where they drew since the last call; answers that area.
  Region ShowDamage();
  // Composes the whole screen and shows it where the windows drew or the composition changed
  // (windows moved, shown, hidden, raised); answers what changed.
  Region Recompose();
  // Forgets what was shown; the next use composes anew.
  void Reset();
  // Called with the area whenever shown pixels change through this class (a display presents it).
  void SetShowListener(std::function<void(const Region& area)> listener);

 private:
  void Fit();
  std::shared_ptr<Surface> shown_;
  std::unique_ptr<Surface> composed_, scratch_;
  Region damage_;
  bool stale_ = false;
  std::function<void(const Region&)> listener_;
};
ShownScreen& TheScreen();

// The desktop as the windows show it now, into a surface of the screen's size.
void ComposeScreen(Surface& desktop, const Region* damage = nullptr);
// The screen area drawn into since the last call (screen coordinates).
Region TakeDamage();
// Called whenever a window DC is given back, so a display can show the change at once.
void SetDamageListener(std::function<void(const Region& damage)> listener);
// Called when a DC on the screen (GetDC(0)) is given back: what it drew is on the desktop surface
// only, for the display to show as it is.
void SetScreenDrawListener(std::function<void()> listener);

// The headless back end: the screen as shown (the desktop with what the screen DC drew), or one
// window with its children, as a PNG file.
bool WriteDesktopPng(const std::string& path, std::string* error);
bool WriteWindowPng(HWND hwnd, const std::string& path, std::string* error);

}  // namespace win::gdi
