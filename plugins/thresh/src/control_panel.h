// ControlPanel ("ControlPanel"): the control room, the single tool-bar frame that shows every threshold
// of the desktop as a 200 x 200 instrument in a grid of four columns. Variables dropped on it become
// thresholds (or replace the variable of the threshold they are dropped on); its tool bar and window
// menu act on the selected threshold; it prints its report through the host's report manager. It
// cannot be closed: closing minimises it.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "toolbar_frame.h"

namespace thresh {

inline constexpr char kControlPanelClassName[] = "ControlPanel";

class ControlPanel : public ToolBarFrame {
 public:
  ControlPanel(DWORD classId, HICON icon, HMENU menu, DWORD helpObjectId, DWORD helpId);

  LRESULT OnMessage(DWORD senderId, WORD message, LPARAM p1, LPARAM p2) override;
  SHORT Store(DWORD archiveId) override;
  SHORT Load(DWORD archiveId) override;
  LRESULT WindowProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) override;
  // The window part has every threshold draw its own instrument: the client area itself holds nothing.
  LRESULT OnDraw(HDC dc) override;

  // The tool bar of host buttons; it stays empty when the host lacks the button classes.
  void MakeToolBar();
  void UpdateCommandStates();
  // The whole report's or the selected threshold's lines, with the label columns padded.
  void ReportLines(std::vector<std::string>& lines, DWORD options);
  // Label and value joined at the first tab: labels of up to 16 characters padded to 17, of 17 to
  // 34 padded to 35, longer ones joined as they are.
  static std::string PadColumns(const std::string& line);

  HMENU PopupMenu() const { return popup_; }
  DWORD ReportId() const { return reportId_; }
  // Ids of the buttons of 0x8019, 0x8011, 0x8018, 0x8010, 0x801A, 0x8016, 0x8017, 0x8014, 0x8015, 0x8012.
  const std::array<DWORD, 10>& Buttons() const { return buttons_; }
  bool NavigatorShown();

 private:
  LRESULT Command(WORD command);
  LRESULT CommandOnSelected(WORD command);
  void ToggleNavigator();
  LRESULT DragTest(DWORD object);
  LRESULT Drop(DWORD object, DWORD source);
  void PlaceVariable(DWORD variable, bool atCursor);
  void Rearrange();
  LRESULT Report();
  LRESULT ContextHelp(LPARAM point);
  LRESULT NextFreeCell(RECT* rect);

  HMENU popup_ = 0;
  DWORD reportManagerId_ = 0;
  DWORD reportId_ = 0;
  std::array<DWORD, 10> buttons_{};
};

// True when the object's class is `className` or derives from it.
bool IsOfKind(DWORD object, const char* className);

}  // namespace thresh
