// Stand-ins of the host's own classes that the plug-ins address by name: the plug-in sheets,
// "Help Manager Class", "Class ShutDown", "HWND Map" and the host object "Tolvex". They answer
// the messages the plug-ins send and keep what they were told, so the host task and tests can
// read it back; the host desktop's windows come later.
#pragma once

#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "host_sheet.h"
#include "hubx.h"
#include "qvexport.h"

namespace hostobjects {

// Registers the host classes (once) and makes the single instances of "Help Manager Class",
// "HWND Map" and "Tolvex". False when a registration failed.
QV_HOST_API bool RegisterHostClasses();
// Shuts the host classes down again (those of them that are registered), instances and all.
QV_HOST_API void ShutDownHostClasses();

// The sheet's display name and the classes offered on it, in the order they were added.
QV_HOST_API std::string SheetName(DWORD sheetId);
QV_HOST_API std::vector<DWORD> SheetClasses(DWORD sheetId);
// The next CORE_CREATEDLLSHEETOBJECT fails (a host that cannot make the sheet).
QV_HOST_API void FailNextSheet();

struct HelpState {
  DWORD helpId = 0;   // the current pair, as OM_HELP_GET_CONTEXT answers it
  DWORD context = 0;
  std::vector<std::pair<DWORD, std::string>> registered;  // help id, module help name
  std::vector<std::pair<DWORD, DWORD>> shown;             // OM_HELP_SHOW calls
  std::vector<std::pair<DWORD, DWORD>> contexts;          // every pair set, in order
};
QV_HOST_API HelpState Help();

QV_HOST_API DWORD HwndMapObject(HWND window);
QV_HOST_API void* HwndMapPointer(HWND window);

// The trap window keeps the last lines only: a trap storm must not grow the host without end.
inline constexpr size_t kTrapLineLimit = 1000;

struct HostState {
  int busyNesting = 0;                    // 91 begins, 92 ends a busy period
  std::vector<std::string> statusTexts;   // 107 pushes, 108 restores the previous
  std::string progressText;               // 93
  std::vector<HWND> dialogs;              // windows announced with 101 (window, 1)
  std::deque<std::string> trapLines;      // OM_HOST_TRAP_LINE, oldest first, at most kTrapLineLimit
  size_t entries = 0;                     // live OM_HOST_ADD_ENTRY handles
};
QV_HOST_API HostState Host();

// The host's main window, which "Tolvex" answers to OM_HOST_GET_WINDOW (86) and which owns the
// plug-ins' boxes; 0 (no owner) until the host task sets it, and again once it is destroyed.
QV_HOST_API void SetMainWindow(HWND window);

}  // namespace hostobjects
