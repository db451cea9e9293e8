// A second client of an X server that counts the bells the server rings (XKB bell notices), so a
// test sees the bell as the server did. Apart from the tests because Xlib's macros clash with theirs.
#pragma once

#include <string>

class XBellListener {
 public:
  XBellListener() = default;
  ~XBellListener();
  XBellListener(const XBellListener&) = delete;
  XBellListener& operator=(const XBellListener&) = delete;

  // Connects and asks for bell notices; false with a reason when the server cannot give them.
  bool Open(const std::string& display, std::string* error);
  // Bells rung since the last call, waiting up to ms for the first.
  int Bells(int ms);

 private:
  void* dpy_ = nullptr;
  int xkbEvent_ = 0;
};
