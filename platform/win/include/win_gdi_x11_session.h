// The X11 back end joined to the session: X input goes into the session as the display's input,
// and the screen composed from the windows' stores is shown in the X window.
#pragma once

#include <memory>
#include <string>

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
  // Composes the screen (where it changed, or all of it) and shows it.
  void Refresh(const Region* damage = nullptr);

 private:
  X11Screen(win::Session& session, std::unique_ptr<X11Display> display);
  void OnInput(const DisplayInput& in);

  win::Session& session_;
  std::unique_ptr<X11Display> display_;
  Surface screen_;
  int watch_ = -1;
  int tickFd_ = -1;
  int tickWatch_ = -1;
};

}  // namespace win::gdi
