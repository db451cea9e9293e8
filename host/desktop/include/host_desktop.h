// The host desktop: the MDI frame of the host task with its menu bar, status line, the trap window
// and one sheet window per plug-in. The "Tolvex" object hands it the messages that concern windows.
#pragma once

#include <string>
#include <vector>

#include "hostobjects.h"
#include "windows.h"

namespace hostdesktop {

// Command ids of the host's own menus. Plug-in menus use their own numbers (256 and above, the
// window-list ids of the MDI client start at kFirstChildId).
enum HostCommandId : WORD {
  kCmdExit = 0xE001,
  kCmdSaveDesktop = 0xE002,
  kCmdOpenAgent = 0xE003,  // a new agent window of the SNMP manager on an address the operator types
  kCmdPrint = 0xE004,      // the active window's report, through the report manager
  kCmdCascade = 0xE010,
  kCmdTile = 0xE011,
  kCmdArrangeIcons = 0xE012,
  kCmdTrapWindow = 0xE013,
  kCmdHelpContents = 0xE020,
  kCmdAbout = 0xE021,
  kCmdFirstEntry = 0xE100,  // the host entries (OM_HOST_ADD_ENTRY), in order
  kFirstChildId = 0xEF00,
};

// Host command 607 (host message 11): the current object of the active window is opened.
inline constexpr WORD kHostCommandOpen = 607;

inline constexpr char kFrameClass[] = "Tolvex Frame";
inline constexpr char kChildClass[] = "Tolvex Window";  // the class of the window objects' MDI children
inline constexpr char kTrapClass[] = "Tolvex Trap Window";
inline constexpr char kSheetClass[] = "Tolvex Sheet";
inline constexpr char kStatusClass[] = "Tolvex Status Line";

inline constexpr int kStatusHeight = 20;

class Desktop : public hostobjects::HostDesktop {
 public:
  Desktop() = default;
  ~Desktop() override;
  Desktop(const Desktop&) = delete;
  Desktop& operator=(const Desktop&) = delete;

  // Registers the window classes and makes the frame, its MDI client, status line and trap window,
  // and hands the "Tolvex" object this desktop. False when a window could not be made.
  bool Open(HINSTANCE instance, int show);
  // Destroys the windows; the "Tolvex" object answers as a host without windows again.
  void Close();

  // A sheet window for a plug-in's sheet object, shown as an icon until the operator opens it.
  HWND AddSheet(DWORD sheetId);
  void RemoveSheet(DWORD sheetId);

  // Keyboard messages first go to the active window object (message 3017 with the message), then
  // to the MDI client's system keys. True when the message was used.
  bool PreTranslate(MSG* msg);

  HWND Frame() const { return frame_; }
  HWND StatusLine() const { return status_; }
  HWND TrapWindow() const { return trapWindow_; }
  HWND SheetWindow(DWORD sheetId) const;
  HMENU HostMenu() const { return hostBar_; }
  // The texts of the frame's bar, in order (the merged menu's popups included).
  std::vector<std::string> BarTexts() const;

  // HostDesktop
  HWND MdiClient() override { return client_; }
  LPCSTR ChildClassName() override { return kChildClass; }
  void InitialRect(RECT* rect) override;
  DWORD CurrentObject() override;
  void MergeMenu(HMENU menu) override;
  void UnmergeMenu(HMENU menu) override;
  void RedrawMenuBar() override;
  void WindowGone(HWND window) override;
  LRESULT HostCommand(WORD command) override;
  void EntriesChanged() override;
  void StatusChanged() override;
  void TrapLineAdded(const hostobjects::TrapLine& line) override;
  HFONT Font() override { return font_; }

  // The frame's window procedure, through the one desktop of the host task.
  LRESULT FrameMessage(HWND window, UINT msg, WPARAM wParam, LPARAM lParam);

 private:
  void BuildHostMenus();
  void ShowBar(HMENU menu);
  void FillFileMenu();
  void LayOut();
  bool OnCommand(WORD id);
  void OnMenuSelect(WPARAM wParam, LPARAM lParam);
  void OpenTrapWindow();
  // File menu: a new agent window of the SNMP manager; the active window's report printed.
  void OpenAgent();
  void PrintActive();

  HINSTANCE instance_ = 0;
  HWND frame_ = 0, client_ = 0, status_ = 0, trapWindow_ = 0;
  HMENU hostBar_ = 0, fileMenu_ = 0, windowMenu_ = 0, helpMenu_ = 0;
  HMENU merged_ = 0;     // the window menu shown in the bar, 0 for the host's own
  HMENU mergedBar_ = 0;  // the bar made of its popups and the host's Window and Help menus
  HFONT font_ = 0;
  int opened_ = 0;  // windows placed by InitialRect, for the cascade
  size_t menuStatusDepth_ = 0;
  bool inMenu_ = false;
  struct Sheet {
    DWORD sheetId;
    HWND window;
  };
  std::vector<Sheet> sheets_;
  DWORD hostSheet_ = 0;  // the host's own sheet: its "Map" class
};

// The desktop of the host task, null while it has none.
Desktop* TheDesktop();

}  // namespace hostdesktop
