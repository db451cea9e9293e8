// The X11 back end: the desktop in one real window. Mouse and keyboard come back as Windows
// messages in screen coordinates (the session routes them to windows), the cursor follows
// SetCursor's image, and exposes are repainted from the last desktop presented.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "win_gdi.h"

// The back end's messages are USER's; the wheel message came after Windows 3.1.
#include "win_user_defs.h"

#ifndef WM_MOUSEWHEEL
#define WM_MOUSEWHEEL 0x020A
#endif

struct _XDisplay;
union _XEvent;

namespace win::gdi {

// One input message. Mouse messages carry the screen point in lParam (MAKELPARAM) and pt, the
// MK_ flags in wParam (WM_MOUSEWHEEL: the delta, +-120 a notch, in the high word). Key messages
// carry the virtual-key code and Windows' lParam bits; WM_CHAR and WM_SYSCHAR follow their key
// down already translated (CP1252), so TranslateMessage has nothing left to do for them.
struct DisplayInput {
  UINT message = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  POINT pt{0, 0};
  DWORD time = 0;
};

class X11Display {
 public:
  // Connects to the display (null: $DISPLAY) and maps a window of the given size; null with a
  // reason when there is no display or it is not a 24-bit true-colour one.
  static std::unique_ptr<X11Display> Open(const char* display, int width, int height, std::string* error);
  ~X11Display();
  X11Display(const X11Display&) = delete;
  X11Display& operator=(const X11Display&) = delete;

  int Fd() const;  // readable when events wait: for the session's poll loop
  // Events Xlib has already read off the connection (while it wrote a request or waited for a reply),
  // which no longer make Fd readable.
  bool HasQueuedEvents() const;
  int Width() const;
  int Height() const;
  unsigned long WindowId() const;

  // Shows the desktop: the damaged part, or all of it.
  void Present(const Surface& desktop, const Region* damage = nullptr);
  // Handles every event waiting. Input goes to onInput; a resize of the window to onResize; the
  // window manager's close button arrives as WM_CLOSE.
  void Pump(const std::function<void(const DisplayInput&)>& onInput,
            const std::function<void(int width, int height)>& onResize = {});
  // The pointer shape over the desktop (a cursor or icon handle; 0 hides it).
  void SetCursor(HCURSOR cursor);
  // Rings the X bell at the server's base volume.
  void Bell();
  // What the X server shows in the window, read back.
  bool Capture(Surface& out);
  // The connection, for the selection (X11Clipboard), and the selection events Pump meets.
  _XDisplay* Connection() const;
  void SetSelectionHandler(std::function<void(const _XEvent&)> handler);

 private:
  struct Impl;
  explicit X11Display(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

// The Windows virtual-key code of an X keysym (0 when it has none).
UINT VirtualKeyOfKeysym(unsigned long keysym);

// The CLIPBOARD selection, owned by the display's window. Offered text goes to any client that asks
// (as UTF8_STRING, or Latin-1 STRING and TEXT); another owner's text is asked for as UTF8_STRING
// (else STRING) and waited for at most timeoutMs, refused past maxBytes (and when it would come in
// increments). X errors of a requestor that went away are ignored.
class X11Clipboard {
 public:
  explicit X11Clipboard(X11Display& display);
  ~X11Clipboard();
  X11Clipboard(const X11Clipboard&) = delete;
  X11Clipboard& operator=(const X11Clipboard&) = delete;

  void Offer(const std::string& utf8);
  void Withdraw();
  bool Owns() const;
  bool OthersOwn() const;
  std::optional<std::string> Fetch(int timeoutMs, size_t maxBytes);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// The edge between the session's text (CP1252, "\r\n") and X's (UTF-8, "\n"). Characters CP1252
// lacks, and bytes that are not UTF-8, become '?'; NULs are dropped.
std::string Cp1252ToUtf8(const std::string& text);
std::string Utf8ToCp1252(const std::string& text);

}  // namespace win::gdi
