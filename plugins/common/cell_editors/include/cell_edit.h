// The text editor put over a grid cell. It edits the text of the caller's string object: Enter
// writes the control's text (at most 255 characters) into it and commits, Escape cancels and leaves
// it as it was. The end is told as by CellComboBox: broker message `message` to the owner object
// (param1 the commit flag, param2 the window), or without one window message `message` to the parent.
// It lives until its window is destroyed and then deletes itself; the owner destroys the window.
#pragma once

#include "afxwin.h"

class CellEdit : public CEdit {
 public:
  // FALSE when the parent is no window or the control cannot be made.
  BOOL Create(DWORD style, const RECT& rect, HWND parent, UINT id, CString* text, UINT message, DWORD owner);
  BOOL CreateInCell(const RECT& rect, HWND parent, UINT id, CString* text, UINT message, DWORD owner) {
    return Create(kCellStyle, rect, parent, id, text, message, owner);
  }
  static constexpr DWORD kCellStyle = 0x40810080;  // WS_CHILD | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 protected:
  void PostNcDestroy() override { delete this; }

 private:
  void EndEdit(BOOL commit);

  HWND parent_ = 0;
  CString* text_ = nullptr;
  UINT message_ = 0;
  DWORD owner_ = 0;
};
