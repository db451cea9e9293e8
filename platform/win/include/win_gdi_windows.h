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

namespace win::gdi {

// Puts the paint hooks in place again (after a test replaced them).
void InstallWindowGdi();
// GDI's screen size (the display's device caps) from USER's: a session may have another size than
// the one there was when this library was loaded.
void SyncScreenSize();

// The backing store of a window, sized to its window rectangle (made or resized on demand; what it
// held stays at the top left). Null for a handle that is no window.
std::shared_ptr<Surface> WindowStore(HWND hwnd);

// The desktop as the windows show it now, into a surface of the screen's size.
void ComposeScreen(Surface& desktop, const Region* damage = nullptr);
// The screen area drawn into since the last call (screen coordinates).
Region TakeDamage();
// Called whenever a window DC is given back, so a display can show the change at once.
void SetDamageListener(std::function<void(const Region& damage)> listener);
// Called when a DC on the screen (GetDC(0)) is given back: what it drew is on the desktop surface
// only, for the display to show as it is.
void SetScreenDrawListener(std::function<void()> listener);

// The headless back end: the desktop, or one window with its children, as a PNG file.
bool WriteDesktopPng(const std::string& path, std::string* error);
bool WriteWindowPng(HWND hwnd, const std::string& path, std::string* error);

}  // namespace win::gdi
