// A transport program of the test's own: a task with the window PORTKEP2 shows ("SnmpClass",
// "PORTKEP 2.0") that records what the server asks of it and answers as the test tells it.
#pragma once

#include <functional>
#include <vector>

#include "win_session.h"
#include "windows.h"

struct StandInTransport {
  struct Submit {
    WORD cookie;
    std::vector<BYTE> unit;
  };

  HWND window = 0;
  std::vector<HWND> clients;
  std::vector<Submit> submits;
  LRESULT registerAnswer = 1;
  // Runs inside a sent SRVM_PING before it is answered (to destroy the window).
  std::function<void()> duringPing;
  // Posted by the test: the transport takes it, fills its queue again with one message of its own and
  // yields this many times before it reads its queue again (a transport busy elsewhere).
  static constexpr UINT kStall = WM_USER + 50;
  int stallYields = 0;

  HTASK Start(win::Session& session);
  // Posts a unit to the server's hidden window as the transport would; the handle is the server's.
  void PostUnit(UINT message, WORD cookie, const std::vector<BYTE>& unit);
};
