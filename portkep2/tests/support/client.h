// A client of PORTKEP2 in the test's own task, as the SNMP server is one: a window that registers at
// the transport's window and talks to it only with SRVM_ messages and ComUnit blocks in global memory.
#pragma once

#include <vector>

#include "snmp_units.h"
#include "wintypes.h"

namespace win {
class Session;
}

class TestClient {
 public:
  struct Received {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    units::Bytes unit;  // copied from the handle, which is freed
  };

  TestClient();
  ~TestClient();
  TestClient(const TestClient&) = delete;
  TestClient& operator=(const TestClient&) = delete;

  static HWND Transport();
  HWND Window() const { return window_; }
  LRESULT Register();
  LRESULT Unregister();
  // Posts a request unit with this window as reply window.
  void Submit(units::RequestSpec spec);
  // Submits and runs the session until something comes back (or ms of session time pass).
  Received Ask(win::Session& session, const units::Bytes& message, BYTE tries = 3, DWORD timeout = 2000);
  static units::Bytes Message(const Received& r);

  std::vector<Received> received;

 private:
  units::RequestSpec Spec(const units::Bytes& message, BYTE tries, DWORD timeout);
  static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  HWND window_ = 0;
  WORD cookie_ = 1;
};
