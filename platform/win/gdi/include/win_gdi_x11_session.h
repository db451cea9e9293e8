// The X11 back end joined to the session: X input goes into the session as the display's input,
// and the screen composed from the windows' stores is shown in the X window. While attached,
// MessageBeep rings the X bell and the clipboard's text is the X CLIPBOARD selection.
#pragma once

#include <memory>
#include <string>

#include "win_clipboard_backend.h"
#include "win_gdi_x11.h"
#include "win_session.h"

namespace win::gdi {

class X11Screen {
 public:
  // Opens the display at the session's screen size and watches it from the session's poll loop;
  // null with a reason when there is no display.
  static std::unique_ptr<X11Screen> Attach(win::Session& session, const char* display, std::string* error);
  ~X11Screen();

  X11Display& Display() { return *display_; }
  // Shows the screen (TheScreen) where windows drew; without damage the whole screen is composed
  // and only the pixels that changed are sent to the X server. What a DC on the screen drew
  // (GetDC(0): tracking and drag rectangles) stays over the composition until it is drawn away or
  // the windows under it change.
  void Refresh(const Region* damage = nullptr);

 private:
  X11Screen(win::Session& session, std::unique_ptr<X11Display> display);
  void PumpEvents();
  void OnInput(const DisplayInput& in);

  win::Session& session_;
  std::unique_ptr<X11Display> display_;
  std::unique_ptr<X11Clipboard> clipboard_;  // after display_: it goes first
  int watch_ = -1;
  int tickFd_ = -1;
  int tickWatch_ = -1;
  std::shared_ptr<win::SoundBackend> bell_, previousSound_;
  std::shared_ptr<win::ClipboardBackend> selection_, previousClipboard_;
};

}  // namespace win::gdi
