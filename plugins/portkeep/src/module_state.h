// What the plug-in keeps between its exports: its instance, the construction status of the last
// server object, and the one server object, which the hidden window's procedure reaches.
#pragma once

#include "qvexport.h"
#include "snmp_server.h"

namespace portkeep {

struct ModuleState {
  HINSTANCE instance = 0;
  ServerStatus lastStatus = ServerStatus::Ok;
  SnmpServer* server = nullptr;
  DWORD classId = 0;
};

ModuleState& Module();

}  // namespace portkeep

// The hidden window's procedure, exported as WNDPROC (the name of the type stays usable).
QV_EXPORT LRESULT PortkeepWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) __asm__("WNDPROC");
