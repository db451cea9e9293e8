// One "__QV_BrowserWindow" grid: a header line of column titles, a column of row numbers, and the
// rows of the screen, each cell the viewer's text in the row's colours; the current row highlighted
// and the current cell framed. The viewer ("Viewer data support") is asked for everything; the grid
// keeps only the sizes, the scroll position, the current cell and the column widths.
#pragma once

#include <string>
#include <vector>

#include "grid_viewer.h"
#include "host_messages.h"
#include "win_gdi_windows.h"
#include "windows.h"

namespace gridview {

class GridWindow {
 public:
  explicit GridWindow(HWND hwnd);

  LRESULT OnMessage(UINT msg, WPARAM wParam, LPARAM lParam);
  GridScreen Screen();

  static constexpr int kRowHeaderChars = 6;
  static constexpr int kDefaultChars = 12, kMaxDefaultChars = 32, kMaxChars = 200, kMinChars = 2;

 private:
  LRESULT Ask(WORD message, LPARAM p1 = 0, LPARAM p2 = 0);
  std::string Text(LRESULT answer);
  void Recount();
  void Paint();
  void PaintInto(HDC dc, const RECT& client);
  void PaintRow(HDC dc, const RECT& client, DWORD row, int y);
  int VisibleRows() const;
  int HeaderHeight() const { return lineHeight_ + 4; }
  int RowHeight() const { return lineHeight_ + 2; }
  int RowHeaderWidth() const { return kRowHeaderChars * charWidth_ + 4; }
  int ColumnWidth(WORD column) const;
  RECT CellRect(DWORD row, WORD column) const;
  bool HitTest(POINT point, DWORD* row, WORD* column) const;
  void MoveTo(DWORD row, WORD column);
  void ScrollRowsTo(DWORD top);
  void ScrollColumnsTo(WORD left);
  void KeepCurrentShown();
  void UpdateScrollBars();
  void OnKey(WPARAM key);
  void OnVScroll(WORD code, int thumb);
  void OnHScroll(WORD code, int thumb);
  void BeginEdit();
  void CancelEdit();
  void OnEditorClosed(const om::grid_window::EditorClosed* closed);
  void FitColumns();
  void Resize(int delta);
  COLORREF RowColour(WORD kind, DWORD row, COLORREF fallback);

  HWND hwnd_;
  DWORD viewer_ = 0;
  std::string title_;
  std::vector<std::string> titles_;
  std::vector<int> widths_;  // characters
  DWORD rows_ = 0;
  DWORD top_ = 1;      // first row on the screen, from 1
  WORD left_ = 0;      // first column on the screen
  DWORD current_ = 1;  // the current row, from 1
  WORD column_ = 0;
  bool held_ = false;
  HWND editor_ = 0;
  int charWidth_ = 8, lineHeight_ = 14;
  int scrollScale_ = 1;  // rows per scroll-bar step, for tables longer than the bar's range
};

}  // namespace gridview
