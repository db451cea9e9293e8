/*
 * Draws a table held by another object as a scrolling grid and turns keys, mouse and scroll bars
 * into moves of a current cell. OnMessage is the entry: it passes each message to a handler, and
 * the handlers change top_, left_, current_, column_ or the widths and then invalidate, so that
 * Paint redraws from that state. Titles and counts are cached by Recount, while cell texts and row
 * colours are asked from the viewer again at each paint. Cell texts are read in two steps, first
 * OM_VIEW_GOTO_ROW and then one request per column, so the two must not be separated by a move to
 * another row. An open editor lies over one cell, so scrolling, moving and resizing cancel it.
 */
#include "grid_window.h"

#include <algorithm>

#include "gsend.h"
#include "host_messages.h"
#include "qvleaf.h"

namespace gridview {

namespace {

using namespace om::view;
namespace gw = om::grid_window;

constexpr int kScrollMax = 30000;  // the scroll bar's positions are 16-bit
constexpr DWORD kFitRowLimit = 2000;  // the rows that fitting the columns reads

// A stock font needs no DeleteObject. The constructor measures this same font, so character counts
// turn into pixels correctly.
HFONT GridFont() { return static_cast<HFONT>(GetStockObject(ANSI_FIXED_FONT)); }

}  // namespace

// If the metrics cannot be read, tm stays zero and both sizes fall back to 1.
GridWindow::GridWindow(HWND hwnd) : hwnd_(hwnd) {
  HDC dc = GetDC(hwnd);
  SelectObject(dc, GridFont());
  TEXTMETRIC tm{};
  GetTextMetrics(dc, &tm);
  ReleaseDC(hwnd, dc);
  charWidth_ = std::max<int>(tm.tmAveCharWidth, 1);
  lineHeight_ = std::max<int>(tm.tmHeight, 1);
}

// A missing viewer and an answer of -1 both come back as 0, so callers see no rows, no columns, an
// empty text or no editor and need no error path of their own.
LRESULT GridWindow::Ask(WORD message, LPARAM p1, LPARAM p2) {
  if (!IsValidObjectId(viewer_)) return 0;
  const LRESULT r = GSend(0, viewer_, message, p1, p2);
  return r == -1 ? 0 : r;
}

// The answer is taken as the address of a zero-terminated text and copied at once, so the result
// does not depend on what the viewer does with its buffer at the next request.
std::string GridWindow::Text(LRESULT answer) {
  const auto* text = reinterpret_cast<const char*>(answer);
  return IsNullObjectId(text) ? std::string() : std::string(text);
}

// Columns and rows counted again; a column count that changed starts the widths afresh.
void GridWindow::Recount() {
  const auto columns = static_cast<WORD>(Ask(OM_VIEW_GET_COLUMN_COUNT));
  titles_.resize(columns);
  for (WORD c = 0; c < columns; ++c) titles_[c] = Text(Ask(OM_VIEW_GET_COLUMN_TITLE, c));
  // Widths the user has set survive a recount while the number of columns is the same. A fresh
  // width is the title plus one, within limits: a 5-character title gets 12, a 40-character one
  // 32.
  if (widths_.size() != columns) {
    widths_.assign(columns, 0);
    for (WORD c = 0; c < columns; ++c)
      widths_[c] = std::clamp(static_cast<int>(titles_[c].size()) + 1, kDefaultChars, kMaxDefaultChars);
  }
  title_ = Text(Ask(OM_VIEW_GET_TITLE));
  rows_ = static_cast<DWORD>(Ask(OM_VIEW_GET_ROW_COUNT));
  // The old position is pulled back into the new table. An empty table still leaves current_ and
  // top_ at 1, since rows count from 1.
  current_ = std::clamp<DWORD>(current_, 1, std::max<DWORD>(rows_, 1));
  column_ = columns ? std::min<WORD>(column_, columns - 1) : 0;
  left_ = columns ? std::min<WORD>(left_, columns - 1) : 0;
  // The last top row is the one that puts the final row on the last whole line: 100 rows with 20
  // visible give 81.
  const DWORD lastTop = rows_ > static_cast<DWORD>(VisibleRows()) ? rows_ - VisibleRows() + 1 : 1;
  top_ = std::clamp<DWORD>(top_, 1, lastTop);
  UpdateScrollBars();
}

// Counts whole rows only, and at least 1 even when the window is lower than its header, so paging
// and scrolling always have a step. With a line height of 14, a client height of 338 gives (338 -
// 18) / 16 = 20.
int GridWindow::VisibleRows() const {
  RECT c{};
  GetClientRect(hwnd_, &c);
  return std::max(1, (static_cast<int>(c.bottom) - HeaderHeight()) / RowHeight());
}

// Widths are kept in characters; 12 of them at 8 pixels, plus 4 for the margins, make 100 pixels.
int GridWindow::ColumnWidth(WORD column) const { return widths_[column] * charWidth_ + 4; }

// Expects a row at or below top_ and a column not left of left_: the row difference is unsigned,
// and x is summed from left_ onwards. BeginEdit makes sure of both by calling KeepCurrentShown
// first.
RECT GridWindow::CellRect(DWORD row, WORD column) const {
  int x = RowHeaderWidth();
  for (WORD c = left_; c < column && c < widths_.size(); ++c) x += ColumnWidth(c);
  const int y = HeaderHeight() + static_cast<int>(row - top_) * RowHeight();
  return RECT{x, y, x + (column < widths_.size() ? ColumnWidth(column) : 0), y + RowHeight()};
}

// Leaves row and column untouched when it returns false, which it does for the header, the row
// numbers, and the space below the last row or right of the last column. With a line height of 14,
// y = 50 is (50 - 18) / 16 = 2 rows below top_.
bool GridWindow::HitTest(POINT p, DWORD* row, WORD* column) const {
  if (p.y < HeaderHeight() || p.x < RowHeaderWidth()) return false;
  const DWORD r = top_ + static_cast<DWORD>((p.y - HeaderHeight()) / RowHeight());
  if (r > rows_) return false;
  int x = RowHeaderWidth();
  for (WORD c = left_; c < widths_.size(); ++c) {
    x += ColumnWidth(c);
    if (p.x < x) {
      *row = r;
      *column = c;
      return true;
    }
  }
  return false;
}

// The one variable carries the row number in and the colour out. Unless the viewer answers 1, the
// system colour passed as fallback is used.
COLORREF GridWindow::RowColour(WORD kind, DWORD row, COLORREF fallback) {
  DWORD value = row;
  return Ask(OM_VIEW_GET_COLOR, kind, reinterpret_cast<LPARAM>(&value)) == 1 ? static_cast<COLORREF>(value) : fallback;
}

void GridWindow::Paint() {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd_, &ps);
  RECT client{};
  GetClientRect(hwnd_, &client);
  PaintInto(dc, client);
  EndPaint(hwnd_, &ps);
}

void GridWindow::PaintInto(HDC dc, const RECT& client) {
  SelectObject(dc, GridFont());
  HBRUSH window = CreateSolidBrush(GetSysColor(COLOR_WINDOW));
  HBRUSH face = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
  HPEN grid = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
  HGDIOBJ oldPen = SelectObject(dc, grid);
  FillRect(dc, &client, window);
  SetBkMode(dc, TRANSPARENT);

  // The header line: the table's title over the row numbers, then the column titles.
  RECT header{0, 0, client.right, HeaderHeight()};
  FillRect(dc, &header, face);
  SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
  RECT corner{2, 2, RowHeaderWidth() - 2, HeaderHeight()};
  ExtTextOut(dc, corner.left, 2, ETO_CLIPPED, &corner, title_.c_str(), static_cast<UINT>(title_.size()), nullptr);
  int x = RowHeaderWidth();
  for (WORD c = left_; c < titles_.size() && x < client.right; ++c) {
    RECT clip{x + 2, 0, x + ColumnWidth(c) - 2, HeaderHeight()};
    ExtTextOut(dc, x + 2, 2, ETO_CLIPPED, &clip, titles_[c].c_str(), static_cast<UINT>(titles_[c].size()), nullptr);
    x += ColumnWidth(c);
    MoveToEx(dc, x - 1, 0, nullptr);
    LineTo(dc, x - 1, HeaderHeight());
  }
  // The header's lower edge is black; the grid pen is then selected again because PaintRow draws
  // its lines with whatever pen is current.
  SelectObject(dc, GetStockObject(BLACK_PEN));
  MoveToEx(dc, 0, HeaderHeight() - 1, nullptr);
  LineTo(dc, client.right, HeaderHeight() - 1);
  SelectObject(dc, grid);

  const int visible = VisibleRows() + 1;  // a part of the last line too
  for (int i = 0; i < visible; ++i) {
    const DWORD row = top_ + static_cast<DWORD>(i);
    if (row > rows_) break;
    PaintRow(dc, client, row, HeaderHeight() + i * RowHeight());
  }
  // The old pen goes back first, since a GDI pen must not be deleted while it is selected.
  SelectObject(dc, oldPen);
  DeleteObject(grid);
  DeleteObject(face);
  DeleteObject(window);
}

void GridWindow::PaintRow(HDC dc, const RECT& client, DWORD row, int y) {
  const bool highlighted = row == current_;
  // Kinds 1 and 2 ask for the text and background colours of an ordinary row, 3 and 4 for those of
  // the current row.
  const COLORREF fg = RowColour(highlighted ? 3 : 1, row, GetSysColor(highlighted ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
  const COLORREF bg = RowColour(highlighted ? 4 : 2, row, GetSysColor(highlighted ? COLOR_HIGHLIGHT : COLOR_WINDOW));
  HBRUSH face = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
  RECT number{0, y, RowHeaderWidth(), y + RowHeight()};
  FillRect(dc, &number, face);
  DeleteObject(face);
  SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
  const std::string n = std::to_string(row);
  ExtTextOut(dc, 2, y + 1, ETO_CLIPPED, &number, n.c_str(), static_cast<UINT>(n.size()), nullptr);

  // The cell requests below name only a column, so the viewer has to stand on this row before the
  // first of them.
  Ask(OM_VIEW_GOTO_ROW, static_cast<LPARAM>(row));
  HBRUSH back = CreateSolidBrush(bg);
  int x = RowHeaderWidth();
  for (WORD c = left_; c < widths_.size() && x < client.right; ++c) {
    const int w = ColumnWidth(c);
    // One pixel is left free at the right and at the bottom for the grid lines.
    RECT cell{x, y, x + w - 1, y + RowHeight() - 1};
    FillRect(dc, &cell, back);
    const std::string text = Text(Ask(OM_VIEW_GET_CELL_TEXT, c));
    SetTextColor(dc, fg);
    RECT clip{x + 2, y, x + w - 2, y + RowHeight() - 1};
    ExtTextOut(dc, x + 2, y + 1, ETO_CLIPPED, &clip, text.c_str(), static_cast<UINT>(text.size()), nullptr);
    MoveToEx(dc, x + w - 1, y, nullptr);
    LineTo(dc, x + w - 1, y + RowHeight());
    if (highlighted && c == column_) {
      // The current cell: a frame in the text colour.
      HPEN pen = CreatePen(PS_SOLID, 2, fg);
      HGDIOBJ old = SelectObject(dc, pen);
      // Rectangle fills its inside with the selected brush; the null brush keeps the text already
      // drawn there.
      HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
      Rectangle(dc, x + 1, y + 1, x + w - 1, y + RowHeight() - 1);
      SelectObject(dc, oldBrush);
      SelectObject(dc, old);
      DeleteObject(pen);
    }
    x += w;
  }
  DeleteObject(back);
  // The line ends at x, where the last drawn column ended, so the space to the right of the table
  // stays blank.
  MoveToEx(dc, 0, y + RowHeight() - 1, nullptr);
  LineTo(dc, x, y + RowHeight() - 1);
}

// Long tables share one bar position among several rows. With lastTop 60000 the scale is 60000 /
// 30000 + 1 = 3 and the range ends at 59999 / 3 + 1 = 20000, which fits 16 bits. OnVScroll uses
// the same scale to turn a position back into a row, so the two must change together.
void GridWindow::UpdateScrollBars() {
  const DWORD visible = static_cast<DWORD>(VisibleRows());
  const DWORD lastTop = rows_ > visible ? rows_ - visible + 1 : 1;
  scrollScale_ = static_cast<int>(lastTop / kScrollMax) + 1;
  SetScrollRange(hwnd_, SB_VERT, 1, static_cast<int>((lastTop - 1) / scrollScale_) + 1, FALSE);
  SetScrollPos(hwnd_, SB_VERT, static_cast<int>((top_ - 1) / scrollScale_) + 1, TRUE);
  const int columns = static_cast<int>(widths_.size());
  SetScrollRange(hwnd_, SB_HORZ, 0, std::max(columns - 1, 0), FALSE);
  SetScrollPos(hwnd_, SB_HORZ, left_, TRUE);
}

// Takes any row number and clamps it, so callers may pass top_ + page or rows_ unchecked. When the
// top does not change it returns early and an open editor stays; otherwise the editor is cancelled
// before the cells move away under it.
void GridWindow::ScrollRowsTo(DWORD top) {
  const DWORD visible = static_cast<DWORD>(VisibleRows());
  const DWORD lastTop = rows_ > visible ? rows_ - visible + 1 : 1;
  top = std::clamp<DWORD>(top, 1, lastTop);
  if (top == top_) return;
  CancelEdit();
  top_ = top;
  UpdateScrollBars();
  InvalidateRect(hwnd_, nullptr, FALSE);
}

void GridWindow::ScrollColumnsTo(WORD left) {
  if (widths_.empty()) return;
  left = std::min<WORD>(left, static_cast<WORD>(widths_.size() - 1));
  if (left == left_) return;
  CancelEdit();
  left_ = left;
  UpdateScrollBars();
  InvalidateRect(hwnd_, nullptr, FALSE);
}

// The current cell on the screen: rows and columns scrolled as little as it takes.
void GridWindow::KeepCurrentShown() {
  const DWORD visible = static_cast<DWORD>(VisibleRows());
  if (current_ < top_) ScrollRowsTo(current_);
  else if (current_ >= top_ + visible) ScrollRowsTo(current_ - visible + 1);
  if (column_ < left_) {
    ScrollColumnsTo(column_);
  } else {
    RECT c{};
    GetClientRect(hwnd_, &c);
    WORD left = left_;
    // Gives the right edge of the current column if left were the first one shown. Columns are
    // dropped from the left until that edge fits; a column wider than the window ends up first and
    // is cut off at the right.
    auto right = [&] {
      int x = RowHeaderWidth();
      for (WORD k = left; k <= column_; ++k) x += ColumnWidth(k);
      return x;
    };
    while (left < column_ && right() > c.right) ++left;
    ScrollColumnsTo(left);
  }
}

// Out-of-range targets are clamped, which lets OnKey add a page without looking at the end. The
// edit is cancelled while current_ and column_ still name the edited cell.
void GridWindow::MoveTo(DWORD row, WORD column) {
  if (!rows_ || widths_.empty()) return;
  row = std::clamp<DWORD>(row, 1, rows_);
  column = std::min<WORD>(column, static_cast<WORD>(widths_.size() - 1));
  if (row == current_ && column == column_) return;
  CancelEdit();
  current_ = row;
  column_ = column;
  KeepCurrentShown();
  InvalidateRect(hwnd_, nullptr, FALSE);
}

void GridWindow::OnKey(WPARAM key) {
  const bool control = GetKeyState(VK_CONTROL) < 0;
  // A page is one row less than the screen, so one row of the old screen stays in sight.
  const DWORD page = static_cast<DWORD>(std::max(VisibleRows() - 1, 1));
  const WORD last = widths_.empty() ? 0 : static_cast<WORD>(widths_.size() - 1);
  switch (key) {
    case VK_UP: MoveTo(current_ > 1 ? current_ - 1 : 1, column_); break;
    case VK_DOWN: MoveTo(current_ + 1, column_); break;
    case VK_PRIOR: MoveTo(current_ > page ? current_ - page : 1, column_); break;
    case VK_NEXT: MoveTo(current_ + page, column_); break;
    case VK_LEFT: MoveTo(current_, column_ ? column_ - 1 : 0); break;
    case VK_RIGHT: MoveTo(current_, column_ < last ? column_ + 1 : last); break;
    case VK_HOME: control ? MoveTo(1, column_) : MoveTo(current_, 0); break;
    case VK_END: control ? MoveTo(rows_, column_) : MoveTo(current_, last); break;
    case VK_RETURN: BeginEdit(); break;
    default: break;
  }
}

void GridWindow::OnVScroll(WORD code, int thumb) {
  const DWORD page = static_cast<DWORD>(std::max(VisibleRows() - 1, 1));
  switch (code) {
    case SB_LINEUP: ScrollRowsTo(top_ > 1 ? top_ - 1 : 1); break;
    case SB_LINEDOWN: ScrollRowsTo(top_ + 1); break;
    case SB_PAGEUP: ScrollRowsTo(top_ > page ? top_ - page : 1); break;
    case SB_PAGEDOWN: ScrollRowsTo(top_ + page); break;
    case SB_TOP: ScrollRowsTo(1); break;
    case SB_BOTTOM: ScrollRowsTo(rows_); break;
    case SB_THUMBTRACK:
    // Reverses the scaling of UpdateScrollBars: at scale 3, position 5 is row 4 * 3 + 1 = 13.
    case SB_THUMBPOSITION: ScrollRowsTo(static_cast<DWORD>(std::max(thumb - 1, 0)) * scrollScale_ + 1); break;
    default: break;
  }
}

// Paging moves by one column, just like the arrows, as columns differ in width.
void GridWindow::OnHScroll(WORD code, int thumb) {
  const WORD last = widths_.empty() ? 0 : static_cast<WORD>(widths_.size() - 1);
  switch (code) {
    case SB_LINEUP:
    case SB_PAGEUP: ScrollColumnsTo(left_ ? left_ - 1 : 0); break;
    case SB_LINEDOWN:
    case SB_PAGEDOWN: ScrollColumnsTo(left_ < last ? left_ + 1 : last); break;
    case SB_TOP: ScrollColumnsTo(0); break;
    case SB_BOTTOM: ScrollColumnsTo(last); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: ScrollColumnsTo(static_cast<WORD>(std::max(thumb, 0))); break;
    default: break;
  }
}

// The viewer's table opens its editor over the current cell (or refuses: busy, a status line).
void GridWindow::BeginEdit() {
  if (held_ || (editor_ && IsWindow(editor_)) || !rows_ || widths_.empty()) return;
  KeepCurrentShown();
  // Pending painting is done now, so that the editor opens over an up-to-date cell.
  UpdateWindow(hwnd_);
  RECT cell = CellRect(current_, column_);
  // The request and the rectangle it points to live on this stack frame and are valid only during
  // the call.
  om::view::BeginEdit request{hwnd_, &cell, current_, column_};
  const auto editor = static_cast<HWND>(Ask(OM_VIEW_BEGIN_EDIT, reinterpret_cast<LPARAM>(&request)));
  editor_ = editor && IsWindow(editor) ? editor : 0;
  // A cell edit is made without WS_VISIBLE (only the label list shows itself): the grid shows the
  // editor it was given, over the cell.
  if (editor_) ShowWindow(editor_, SW_SHOW);
}

// editor_ is cleared before the viewer is asked, so a GW_EDITOR_CLOSED sent during the request no
// longer matches and OnEditorClosed does nothing with it.
void GridWindow::CancelEdit() {
  if (!editor_) return;
  editor_ = 0;
  Ask(OM_VIEW_CANCEL_EDIT);
  SetFocus(hwnd_);
}

// A notice about an editor other than the current one is ignored. The focus is taken back only if
// the closing editor has it or nobody does, so a window the user has gone to keeps it.
void GridWindow::OnEditorClosed(const gw::EditorClosed* closed) {
  if (!closed || closed->editor != editor_) return;
  editor_ = 0;
  if (GetFocus() == closed->editor || !GetFocus()) SetFocus(hwnd_);
  InvalidateRect(hwnd_, nullptr, FALSE);
}

// Each column becomes as wide as its longest text plus one, the title included, within 2 to 200
// characters. Rows after the first 2000 are not read, so longer texts there may be cut off.
void GridWindow::FitColumns() {
  const DWORD rows = std::min(rows_, kFitRowLimit);
  for (WORD c = 0; c < widths_.size(); ++c) widths_[c] = static_cast<int>(titles_[c].size()) + 1;
  for (DWORD r = 1; r <= rows; ++r) {
    Ask(OM_VIEW_GOTO_ROW, static_cast<LPARAM>(r));
    for (WORD c = 0; c < widths_.size(); ++c)
      widths_[c] = std::max(widths_[c], static_cast<int>(Text(Ask(OM_VIEW_GET_CELL_TEXT, c)).size()) + 1);
  }
  for (int& w : widths_) w = std::clamp(w, kMinChars, kMaxChars);
  CancelEdit();
  UpdateScrollBars();
  InvalidateRect(hwnd_, nullptr, FALSE);
}

// Works on the current column, one character at a time from OnMessage, and stops at the limits.
void GridWindow::Resize(int delta) {
  if (widths_.empty()) return;
  CancelEdit();
  widths_[column_] = std::clamp(widths_[column_] + delta, kMinChars, kMaxChars);
  InvalidateRect(hwnd_, nullptr, FALSE);
}

LRESULT GridWindow::OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case gw::GW_SET_VIEWER:
      viewer_ = static_cast<DWORD>(lParam);
      Recount();
      return 1;
    case gw::GW_START:
      Ask(OM_VIEW_START);
      Recount();
      InvalidateRect(hwnd_, nullptr, FALSE);
      return 1;
    case gw::GW_REPAINT:
      Recount();
      InvalidateRect(hwnd_, nullptr, FALSE);
      // Paints before returning, without waiting for the message queue.
      UpdateWindow(hwnd_);
      return 1;
    case gw::GW_FIT_COLUMNS:
      FitColumns();
      return 1;
    case gw::GW_NARROW_COLUMN:
      Resize(-1);
      return 1;
    case gw::GW_WIDEN_COLUMN:
      Resize(1);
      return 1;
    case gw::GW_EDIT_CELL:
      BeginEdit();
      return editor_ != 0;
    case gw::GW_EDITOR_CLOSED:
      OnEditorClosed(reinterpret_cast<const gw::EditorClosed*>(lParam));
      return 1;
    case gw::GW_HOLD:
      // While held, BeginEdit refuses to open an editor; one already open is cancelled here.
      held_ = wParam != 0;
      if (held_) CancelEdit();
      return 1;
    case WM_PAINT:
      Paint();
      return 0;
    case WM_ERASEBKGND:
      return 1;  // the paint fills everything
    case WM_SIZE:
      UpdateScrollBars();
      // A taller window lowers the last top row, and passing top_ through the clamp again applies
      // it: with 100 rows and top row 81, growing from 20 to 30 visible rows moves the top to 71.
      ScrollRowsTo(top_);
      InvalidateRect(hwnd_, nullptr, FALSE);
      return 0;
    case WM_KEYDOWN:
      OnKey(wParam);
      return 0;
    case WM_GETDLGCODE:
      // Without this a dialog box would use the arrow keys to move the focus between its controls.
      return DLGC_WANTARROWS;
    case WM_GETFONT:
      return static_cast<LRESULT>(GridFont());  // the cell editors write in the cells' font
    case WM_VSCROLL:
      OnVScroll(static_cast<WORD>(wParam), static_cast<SHORT>(LOWORD(lParam)));
      return 0;
    case WM_HSCROLL:
      OnHScroll(static_cast<WORD>(wParam), static_cast<SHORT>(LOWORD(lParam)));
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      SetFocus(hwnd_);
      DWORD row = 0;
      WORD column = 0;
      // The coordinates are read as signed 16-bit values, so a negative one stays negative and
      // HitTest rejects it.
      if (HitTest(POINT{static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))}, &row, &column)) {
        MoveTo(row, column);
        if (msg == WM_LBUTTONDBLCLK) BeginEdit();
      }
      return 0;
    }
    case WM_CLOSE:
      DestroyWindow(hwnd_);
      return 0;
    case WM_DESTROY:
      // The edit is ended here, while the grid's handle and this object still exist.
      CancelEdit();
      return 0;
    default:
      return DefWindowProc(hwnd_, msg, wParam, lParam);
  }
}

// Reads the cells from the viewer afresh and so moves its current row. Each row holds all columns
// from the first one, even those scrolled out to the left, and a partly visible last row is left
// out.
GridScreen GridWindow::Screen() {
  GridScreen s;
  s.titles = titles_;
  s.topRow = top_;
  s.currentRow = current_;
  s.rowCount = rows_;
  s.leftColumn = left_;
  s.currentColumn = column_;
  s.editor = editor_;
  const int visible = VisibleRows();
  for (int i = 0; i < visible && top_ + static_cast<DWORD>(i) <= rows_; ++i) {
    Ask(OM_VIEW_GOTO_ROW, static_cast<LPARAM>(top_ + i));
    std::vector<std::string> cells;
    for (WORD c = 0; c < widths_.size(); ++c) cells.push_back(Text(Ask(OM_VIEW_GET_CELL_TEXT, c)));
    s.rows.push_back(std::move(cells));
  }
  return s;
}

}  // namespace gridview
