// The browser's window: a heading line of the column names and one line per record of the screen,
// the newest at the bottom; Page Up, Page Down, Home and End move a screen at a time.
#include <algorithm>

#include "db_objects.h"
#include "win_gdi_windows.h"
#include "windows.h"

namespace dbbrowser {
namespace {

constexpr char kWindowClass[] = "DBBrowserWindow";
Browser* creating = nullptr;  // the browser whose window CreateWindow is making

LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (creating) return creating->OnWindowMessage(hwnd, message, wParam, lParam);
  for (Browser* b : Browsers())
    if (b->Window() == hwnd) return b->OnWindowMessage(hwnd, message, wParam, lParam);
  return DefWindowProc(hwnd, message, wParam, lParam);
}

bool RegisterWindowClass() {
  WNDCLASS wc{};
  if (GetClassInfo(0, kWindowClass, &wc)) return true;
  wc.style = CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = &WindowProc;
  wc.hCursor = LoadCursor(0, IDC_ARROW);
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  wc.lpszClassName = kWindowClass;
  return RegisterClass(&wc) != 0;
}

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
  Browsers().erase(std::remove(Browsers().begin(), Browsers().end(), this), Browsers().end());
  if (window_ && IsWindow(window_)) DestroyWindow(window_);
}

bool Browser::OpenWindow() {
  if (window_ && IsWindow(window_)) {
    ShowWindow(window_, SW_SHOWNORMAL);
    return true;
  }
  window_ = 0;
  if (!RegisterWindowClass()) return false;
  creating = this;
  window_ = CreateWindow(kWindowClass, name_.c_str(), WS_OVERLAPPEDWINDOW | WS_VSCROLL | WS_VISIBLE, 20, 20, 760, 420,
                         0, 0, 0, nullptr);
  creating = nullptr;
  return window_ != 0;
}

void Browser::Paint(HWND hwnd) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  SelectObject(dc, GetStockObject(ANSI_FIXED_FONT));
  TEXTMETRIC tm{};
  GetTextMetrics(dc, &tm);
  const int h = std::max<int>(tm.tmHeight, 1), w = std::max<int>(tm.tmAveCharWidth, 1);
  auto line = [&](int y, const std::vector<std::string>& cells) {
    int x = 2;
    size_t i = 0;
    for (const ColumnDefinition& c : table_->definition.columns) {
      if (!c.width) continue;
      const std::string& text = cells[i++];
      RECT clip{x, y, x + c.width * w, y + h};
      ExtTextOut(dc, x, y, ETO_CLIPPED, &clip, text.c_str(), static_cast<UINT>(text.size()), nullptr);
      x += (c.width + 1) * w;
    }
  };
  std::vector<std::string> heading;
  for (const ColumnDefinition& c : table_->definition.columns)
    if (c.width) heading.push_back(c.name);
  line(0, heading);
  RECT client;
  GetClientRect(hwnd, &client);
  MoveToEx(dc, 0, h + 1, nullptr);
  LineTo(dc, client.right, h + 1);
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
      const int rows = (HIWORD(lParam) - 3) / LineHeight(hwnd) - 1;
      view_.SetRowsPerScreen(static_cast<size_t>(std::max(rows, 1)));
      view_.AtEnd() ? view_.ShowLast() : view_.Refresh();
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    }
    case WM_PAINT:
      Paint(hwnd);
      return 0;
    case WM_KEYDOWN:
    case WM_VSCROLL: {
      const WORD code = LOWORD(wParam);
      if (message == WM_KEYDOWN ? code == VK_PRIOR : code == SB_PAGEUP) view_.PageUp();
      else if (message == WM_KEYDOWN ? code == VK_NEXT : code == SB_PAGEDOWN) view_.PageDown();
      else if (message == WM_KEYDOWN ? code == VK_END : code == SB_BOTTOM) view_.ShowLast();
      else return message == WM_KEYDOWN ? DefWindowProc(hwnd, message, wParam, lParam) : 0;
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    }
    case WM_DESTROY:
      window_ = 0;
      return 0;
    default:
      return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

}  // namespace dbbrowser
