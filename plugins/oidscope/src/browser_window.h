// "SNMP browser": the window of one "SNMP TAB" table, a tool-bar frame whose MDI child holds the
// host's grid window ("__QV_BrowserWindow"), fed by a host "Viewer data support" object made for
// the table. Menu and tool-button commands go to the table or the grid; menus follow the table's
// busy state while the window is the active one.
#pragma once

#include "toolbar_frame.h"

class BrowserQVWin : public ToolBarFrame {
 public:
  BrowserQVWin(DWORD classId, HICON icon, HMENU menu, HACCEL accelerators, WORD creatable);
  ~BrowserQVWin() override;

  LRESULT OnMessage(DWORD senderId, WORD message, LPARAM p1, LPARAM p2) override;
  SHORT Store(DWORD archiveId) override;
  SHORT Load(DWORD archiveId) override;
  LRESULT WindowProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) override;

  // Creation by the class, after registration.
  void SetTable(DWORD table) { table_ = table; }
  bool CreateViewer(DWORD table);
  void MakeToolButtons();

  DWORD Table() const { return table_; }
  DWORD Viewer() const { return viewer_; }
  HWND Child() const { return child_; }
  bool Idle() const { return idle_ != 0; }
  bool Creatable() const { return creatable_ != 0; }

 private:
  LRESULT Open();
  void UpdateMenus(bool idle);
  bool Command(WORD command);
  void Rename();
  void EditSettings();
  void ShowTrapBrowser();
  LRESULT Hold(WORD message, LPARAM p1, LPARAM p2);

  DWORD table_ = 0;
  WORD active_ = 0;
  WORD idle_ = 1;
  WORD creatable_;
  HMENU subMenus_[3] = {0, 0, 0};
  HWND child_ = 0;
  DWORD viewer_ = 0;
};
