/*
 * Opens its own connection to a display, subscribes to XKB bell events and counts those that
 * arrive, telling them apart by the event code learned at opening.
 */
#include "x_bell_listener.h"

#include <X11/XKBlib.h>
#include <poll.h>

#include <chrono>

bool XBellListener::Open(const std::string& display, std::string* error) {
  int major = XkbMajorVersion, minor = XkbMinorVersion, reason = 0;
  Display* d = XkbOpenDisplay(const_cast<char*>(display.c_str()), &xkbEvent_, nullptr, &major, &minor, &reason);
  if (!d) {
    *error = "no XKB connection (reason " + std::to_string(reason) + ")";
    return false;
  }
  dpy_ = d;
  XkbSelectEvents(d, XkbUseCoreKbd, XkbBellNotifyMask, XkbBellNotifyMask);
  // Waits until the server has handled the selection, so a bell rung after Open returns is not
  // missed.
  XSync(d, False);
  return true;
}

int XBellListener::Bells(int ms) {
  auto* d = static_cast<Display*>(dpy_);
  auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  int n = 0;
  do {
    pollfd p{ConnectionNumber(d), POLLIN, 0};
    poll(&p, 1, 10);
    while (XPending(d)) {
      XEvent ev;
      XNextEvent(d, &ev);
      // All XKB events share one type, so the subtype must be checked too.
      n += ev.type == xkbEvent_ && reinterpret_cast<XkbEvent*>(&ev)->any.xkb_type == XkbBellNotify;
    }
  } while (!n && std::chrono::steady_clock::now() < end);
  return n;
}

XBellListener::~XBellListener() {
  if (dpy_) XCloseDisplay(static_cast<Display*>(dpy_));
}
