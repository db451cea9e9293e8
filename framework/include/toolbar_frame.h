// ToolBarFrame: a window object with a tool bar, a strip of "Tool Button" objects (and gaps) drawn
// in the non-client area of its MDI child, directly above the client area.
#pragma once

#include <vector>

#include "qvwindow.h"

class ToolBarFrame : public QVWindow {
 public:
  ToolBarFrame(DWORD classId, HICON icon, HMENU menu, HACCEL accelerators, DWORD helpObjectId, DWORD helpId);

  LRESULT OnMessage(DWORD senderId, WORD message, LPARAM p1, LPARAM p2) override;
  SHORT Store(DWORD archiveId) override;
  SHORT Load(DWORD archiveId) override;
  LRESULT WindowProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) override;

  static constexpr int kDefaultHeight = 29;
  static constexpr WORD kArchiveVersion = 2;

  const std::vector<DWORD>& Entries() const { return entries_; }  // 0 is a gap
  int BarHeight() const { return height_; }
  bool Shown() const { return shown_; }
  DWORD Pressed() const { return pressed_; }
  // Where each entry starts, from the bar's left edge (gaps included); the button's width beside.
  struct Slot {
    DWORD id;
    RECT rect;  // window coordinates; a gap's is empty
  };
  std::vector<Slot> Layout();
  // Draws the bar into dc at its place in the window (the whole bar, or one button).
  void DrawBar(HDC dc, DWORD only);

 private:
  LRESULT Insert(DWORD button, LPARAM index);
  LRESULT InsertGap(LPARAM index);
  void LayOutAgain();
  bool BarVisible();
  void Press(POINT windowPoint);
  void Track(POINT windowPoint, bool released);
  void Release(bool inside);
  void RedrawButton(DWORD button);
  RECT BarRect();

  int height_ = kDefaultHeight;
  RECT bar_{0, 0, 0, kDefaultHeight};
  bool shown_ = true;
  RECT pressedRect_{0, 0, 0, 0};
  DWORD pressed_ = 0;
  bool inside_ = false;
  bool hit_ = false;
  DWORD redrawOnly_ = 0;
  std::vector<DWORD> entries_;
};
