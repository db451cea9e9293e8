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
  bool helpMode = false;  // 36 enters it; showing help ends it
  std::string lastShown;  // what the help stand-in said last
  std::vector<std::pair<DWORD, std::string>> registered;  // help id, module help name
  std::vector<std::pair<DWORD, DWORD>> shown;             // OM_HELP_SHOW calls
  std::vector<std::pair<DWORD, DWORD>> contexts;          // every pair set, in order
};
QV_HOST_API HelpState Help();

QV_HOST_API DWORD HwndMapObject(HWND window);
QV_HOST_API void* HwndMapPointer(HWND window);

// The trap window keeps the last lines only: a trap storm must not grow the host without end.
inline constexpr size_t kTrapLineLimit = 1000;

// A line of the trap window: the event's text and its severity's colour, kNoLineColour for none (the
// trap database record's 333333).
inline constexpr COLORREF kNoLineColour = 333333;
struct TrapLine {
  std::string text;
  COLORREF colour = kNoLineColour;
  bool operator==(const TrapLine&) const = default;
};

struct HostState {
  int busyNesting = 0;                    // 91 begins, 92 ends a busy period
  std::vector<std::string> statusTexts;   // 107 pushes, 108 restores the previous
  std::string progressText;               // 93
  std::vector<HWND> dialogs;              // windows announced with 101 (window, 1)
  std::deque<TrapLine> trapLines;         // OM_HOST_TRAP_LINE, oldest first, at most kTrapLineLimit
  size_t entries = 0;                     // live OM_HOST_ADD_ENTRY handles
  // The status line shows the last status text, else the progress text while busy, else what the
  // help stand-in said last, else nothing.
  QV_HOST_API std::string StatusLine() const;
};
QV_HOST_API HostState Host();
// Drops the status texts above `depth` (a menu that closes takes the texts of its items with it).
QV_HOST_API void SetStatusDepth(size_t depth);

// The windows of the host desktop, which the "Tolvex" object hands its window messages to. Without
// one (tests, the host before its frame exists) the object answers as a host without windows.
class HostDesktop {
 public:
  virtual ~HostDesktop() = default;
  virtual HWND MdiClient() = 0;                          // 77
  virtual LPCSTR ChildClassName() = 0;                   // 78: the class of the windows' MDI children
  virtual void InitialRect(RECT* rect) = 0;              // 80: where the next window opens
  virtual DWORD CurrentObject() = 0;                     // 81: the object of the active window
  virtual void MergeMenu(HMENU menu) = 0;                // 82: a window's menu into the frame's bar
  virtual void UnmergeMenu(HMENU menu) = 0;              // 83: the host's own bar again
  virtual void RedrawMenuBar() = 0;                      // 84
  virtual void WindowGone(HWND window) = 0;              // 34
  virtual LRESULT HostCommand(WORD command) = 0;         // 11: 1 when the command is the host's
  virtual void EntriesChanged() = 0;                     // 99 / 100
  virtual void StatusChanged() = 0;                      // 93, 107, 108, busy 91 / 92
  virtual void TrapLineAdded(const TrapLine& line) = 0;  // OM_HOST_TRAP_LINE
  virtual HFONT Font() = 0;                              // OM_HOST_GET_FONT
};
QV_HOST_API void SetDesktop(HostDesktop* desktop);

// A host entry as OM_HOST_ADD_ENTRY takes it: a menu item of the host that sends `message` (p1 = 0)
// to `objectId` when it is chosen.
struct HostEntryRecord {
  WORD reserved;
  LPCSTR text;
  WORD message;
  DWORD objectId;
};
struct HostEntryHelp {
  LPCSTR text;   // the status-line text while the item is highlighted
  WORD context;  // help context
  WORD reserved;
};
struct HostEntry {
  WORD handle = 0;
  std::string text, help;
  WORD message = 0;
  DWORD objectId = 0;
  WORD context = 0;
};
QV_HOST_API std::vector<HostEntry> HostEntries();
// Sends the entry's message to its object; false for an unknown handle.
QV_HOST_API bool ChooseHostEntry(WORD handle);

// The host's main window, which "Tolvex" answers to OM_HOST_GET_WINDOW (86) and which owns the
// plug-ins' boxes; 0 (no owner) until the host task sets it, and again once it is destroyed.
QV_HOST_API void SetMainWindow(HWND window);

}  // namespace hostobjects
