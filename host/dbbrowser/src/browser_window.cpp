// The browser's window: a heading line of the column names and one line per record of the screen,
// the newest at the bottom; Page Up, Page Down, Home and End move a screen at a time.
#include <algorithm>

#include "db_objects.h"
#include "record_form.h"
#include "gsend.h"
#include "host_messages.h"
#include "object_directory.h"
#include "om_messages.h"
#include "win_gdi_windows.h"
#include "windows.h"

namespace dbbrowser {
namespace {

constexpr char kWindowClass[] = "DBBrowserWindow";
Browser* creating = nullptr;  // the browser whose window CreateWindow is making

// Shared by all browser windows. OpenWindow sets it before making a window, because the first
// messages already go through Default().
HWND client = 0;  // the host desktop's MDI client the window was made in, 0 for a window of its own

LRESULT Default(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return client ? DefMDIChildProc(hwnd, message, wParam, lParam) : DefWindowProc(hwnd, message, wParam, lParam);
}

LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // Messages sent during creation arrive before window_ holds the handle, so the search below
  // would not find their browser. The first WM_SIZE, which sets the number of rows, can be one of
  // them.
  if (creating) return creating->OnWindowMessage(hwnd, message, wParam, lParam);
  for (Browser* b : Browsers())
    if (b->Window() == hwnd) return b->OnWindowMessage(hwnd, message, wParam, lParam);
  return Default(hwnd, message, wParam, lParam);
}

// The host desktop's MDI client, when the host has a desktop.
HWND MdiClient() {
  const DWORD host = GetInstanceOfClass("Tolvex", 0);
  return IsValidObjectId(host) ? static_cast<HWND>(GSend(0, host, om::host::OM_HOST_GET_MDI_CLIENT)) : 0;
}

bool RegisterWindowClass() {
  WNDCLASS wc{};
  // Registering a class name twice fails, so a class that is already there counts as success.
  if (GetClassInfo(0, kWindowClass, &wc)) return true;
  // Without CS_DBLCLKS the window would get no WM_LBUTTONDBLCLK, and a double click could not open
  // the record form.
  wc.style = CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS;
  wc.lpfnWndProc = &WindowProc;
  wc.hCursor = LoadCursor(0, IDC_ARROW);
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  wc.lpszClassName = kWindowClass;
  return RegisterClass(&wc) != 0;
}

// Measures the same font that Paint uses, so the row count and the double click agree with what is
// drawn. The minimum of 1 keeps the callers' divisions valid if no metrics come back.
int LineHeight(HWND hwnd) {
  HDC dc = GetDC(hwnd);
  SelectObject(dc, GetStockObject(ANSI_FIXED_FONT));
  TEXTMETRIC tm{};
  GetTextMetrics(dc, &tm);
  ReleaseDC(hwnd, dc);
  return std::max<int>(tm.tmHeight, 1);
}

}  // namespace

Browser::~Browser() {
  // Taken off the list before the window goes: the messages sent by DestroyWindow then find no
  // browser and end in Default() instead of reaching an object that is being destroyed.
  Browsers().erase(std::remove(Browsers().begin(), Browsers().end(), this), Browsers().end());
  if (window_ && IsWindow(window_)) DestroyWindow(window_);
}

bool Browser::OpenWindow(const RECT* place) {
  // A browser has one window. If it still exists it is only shown again, restored if it was an
  // icon, and `place` is not applied.
  if (window_ && IsWindow(window_)) {
    ShowWindow(window_, SW_SHOWNORMAL);
    return true;
  }
  window_ = 0;
  if (!RegisterWindowClass()) return false;
  creating = this;
  client = MdiClient();
  if (client && IsWindow(client)) {
    // A window of the host desktop.
    RECT area{};
    GetClientRect(client, &area);
    const int width = std::max(320, static_cast<int>(area.right) - 20);
    MDICREATESTRUCT mcs{kWindowClass, name_.c_str(), 0, 10, 10, width, 360, WS_VSCROLL, 0};
    // A rectangle without width or height is ignored and the default place stays.
    if (place && place->right > place->left && place->bottom > place->top) {
      mcs.x = place->left;
      mcs.y = place->top;
      mcs.cx = place->right - place->left;
      mcs.cy = place->bottom - place->top;
    }
    window_ = static_cast<HWND>(SendMessage(client, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&mcs)));
  } else {
    client = 0;
    RECT r{20, 20, 780, 440};
    if (place && place->right > place->left && place->bottom > place->top) r = *place;
    window_ = CreateWindow(kWindowClass, name_.c_str(), WS_OVERLAPPEDWINDOW | WS_VSCROLL | WS_VISIBLE, r.left, r.top,
                           r.right - r.left, r.bottom - r.top, 0, 0, 0, nullptr);
  }
  // From here on WindowProc finds the browser by window_, which was set just above.
  creating = nullptr;
  return window_ != 0;
}

// The thumb shows where the screen lies: at the bottom on the last screen, at the top on the first,
// in between by the first row's position among the positions of the file.
void Browser::UpdateScrollBar(HWND hwnd) {
  SetScrollRange(hwnd, SB_VERT, 0, 100, FALSE);
  int at = 100;
  const auto& rows = view_.Rows();
  if (!view_.AtEnd() && !rows.empty()) {
    // Read without the selection, so the thumb shows the place in the whole file even when only
    // selected rows are on screen.
    const std::vector<Row> last = table_->file->Last(1, nullptr);
    const DWORD top = rows.front().position, end = last.empty() ? top : last.front().position;
    // Positions are counted from 1: a first row at 501 in a file ending at 1001 gives 100 * 500 /
    // 1000 = 50. The test on `end` avoids dividing by zero when the last position is 1.
    at = end > 1 ? static_cast<int>(100.0 * (top - 1) / (end - 1)) : 0;
  }
  SetScrollPos(hwnd, SB_VERT, std::clamp(at, 0, 100), TRUE);
}

void Browser::Paint(HWND hwnd) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  // Hides the file-level `client`; here it is the area to paint.
  RECT client;
  GetClientRect(hwnd, &client);
  FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  SetBkMode(dc, TRANSPARENT);
  SelectObject(dc, GetStockObject(ANSI_FIXED_FONT));
  TEXTMETRIC tm{};
  GetTextMetrics(dc, &tm);
  const int h = std::max<int>(tm.tmHeight, 1), w = std::max<int>(tm.tmAveCharWidth, 1);
  // `cells` holds texts for the shown columns only, so `i` moves on only past columns with a
  // width. The heading below and BrowserView::Texts() leave out the same columns; a different
  // filter in one of them would shift the texts or run past the end.
  auto line = [&](int y, const std::vector<std::string>& cells) {
    int x = 2;
    size_t i = 0;
    for (const ColumnDefinition& c : table_->definition.columns) {
      if (!c.width) continue;
      const std::string& text = cells[i++];
      // A column of width 10 with 8-pixel characters is clipped at 80 pixels, and the next one
      // starts 88 pixels further on, one character apart.
      RECT clip{x, y, x + c.width * w, y + h};
      ExtTextOut(dc, x, y, ETO_CLIPPED, &clip, text.c_str(), static_cast<UINT>(text.size()), nullptr);
      x += (c.width + 1) * w;
    }
  };
  std::vector<std::string> heading;
  for (const ColumnDefinition& c : table_->definition.columns)
    if (c.width) heading.push_back(c.name);
  line(0, heading);
  MoveToEx(dc, 0, h + 1, nullptr);
  LineTo(dc, client.right, h + 1);
  // The rows start at h + 3, below the rule. WM_SIZE and the double click count on the same
  // offset.
  int y = h + 3;
  for (const auto& cells : view_.Texts()) {
    line(y, cells);
    y += h;
  }
  EndPaint(hwnd, &ps);
}

LRESULT Browser::OnWindowMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SIZE: {
      // One line goes to the heading: a height of 363 with lines of 15 gives 360 / 15 - 1 = 23
      // rows. A window too low for any row still gets 1.
      const int rows = (HIWORD(lParam) - 3) / LineHeight(hwnd) - 1;
      view_.SetRowsPerScreen(static_cast<size_t>(std::max(rows, 1)));
      view_.AtEnd() ? view_.ShowLast() : view_.Refresh();
      UpdateScrollBar(hwnd);
      InvalidateRect(hwnd, nullptr, TRUE);
      // Passed on although handled, since DefMDIChildProc needs WM_SIZE for its own upkeep of MDI
      // children.
      return Default(hwnd, message, wParam, lParam);
    }
    case WM_PAINT:
      Paint(hwnd);
      return 0;
    case WM_LBUTTONDBLCLK: {
      // The record under the pointer, in its form.
      const int h = LineHeight(hwnd);
      // With lines of 15, a click at 50 gives 50 - 18 = 32 and row 32 / 15 = 2, the third. The
      // sign is tested before dividing, because a click on the heading, say -5 / 15, would round
      // to row 0.
      const int y = static_cast<SHORT>(HIWORD(lParam)) - (h + 3);
      const auto& rows = view_.Rows();
      if (y >= 0 && static_cast<size_t>(y / h) < rows.size())
        ShowRecordForm(hwnd, table_->definition, rows[static_cast<size_t>(y / h)].data.data());
      return 0;
    }
    case WM_KEYDOWN:
      if (LOWORD(wParam) == VK_RETURN && !view_.Rows().empty()) {
        // Enter: the newest record of the screen.
        ShowRecordForm(hwnd, table_->definition, view_.Rows().back().data.data());
        return 0;
      }
      [[fallthrough]];
    case WM_VSCROLL: {
      const WORD code = LOWORD(wParam);
      // Keys and scroll codes share the chain below but are different sets of numbers, so each
      // test first asks which message came. Other keys go to Default(); other scroll codes, thumb
      // dragging among them, change nothing.
      const bool key = message == WM_KEYDOWN;
      if (key ? code == VK_PRIOR : code == SB_PAGEUP) view_.PageUp();
      else if (key ? code == VK_NEXT : code == SB_PAGEDOWN) view_.PageDown();
      else if (key ? code == VK_UP : code == SB_LINEUP) view_.LineUp();
      else if (key ? code == VK_DOWN : code == SB_LINEDOWN) view_.LineDown();
      else if (key ? code == VK_HOME : code == SB_TOP) view_.ShowFirst();
      else if (key ? code == VK_END : code == SB_BOTTOM) view_.ShowLast();
      else return key ? Default(hwnd, message, wParam, lParam) : 0;
      UpdateScrollBar(hwnd);
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    }
    case WM_DESTROY:
      // The browser object outlives its window; with the handle cleared, the next OpenWindow makes
      // a new one.
      window_ = 0;
      return Default(hwnd, message, wParam, lParam);
    default:
      return Default(hwnd, message, wParam, lParam);
  }
}

}  // namespace dbbrowser
