// The non-client area: hit testing, the frame drawn on WM_NCPAINT, moving and sizing by mouse and
// keyboard within WM_GETMINMAXINFO's limits, minimising to an icon with its title, WM_QUERYOPEN,
// maximising and restoring from the caption's boxes, and the cursor over each part.
#include <algorithm>
#include <functional>
#include <string>

#include "frame_fixture.h"
#include "win_gdi_windows.h"

namespace {

using user_test::Record;

HMENU SmallBar() {
  HMENU bar = CreateMenu();
  HMENU file = CreatePopupMenu();
  AppendMenu(file, MF_STRING, 101, "&Open");
  AppendMenu(bar, MF_POPUP, file, "&File");
  AppendMenu(bar, MF_STRING, 102, "&Help");
  return bar;
}

bool Same(const RECT& a, const RECT& b) { return EqualRect(&a, &b); }

COLORREF WindowPixel(HWND h, int x, int y) {
  HDC hdc = GetWindowDC(h);
  const COLORREF c = GetPixel(hdc, x, y);
  ReleaseDC(h, hdc);
  return c;
}

class NonClient : public user_test::FrameTest {};

TEST_F(NonClient, HitTestsEveryPartOfACaptionedSizingWindowWithAMenu) {
  HWND h = Create(SmallBar());
  // Frame 4, caption rows 4 to 22 (boxes 19 wide), the bar from 23 to 40, the client below.
  RECT client;
  GetClientRect(h, &client);
  POINT origin{0, 0};
  ClientToScreen(h, &origin);
  EXPECT_EQ(origin.x, 104);
  EXPECT_EQ(origin.y, 80 + 41);
  EXPECT_EQ(client.bottom, 200 - 41 - 4);
  struct Case {
    int x, y;  // window coordinates
    int hit;
  } cases[] = {
      {1, 100, HTLEFT},        {298, 100, HTRIGHT},       {150, 1, HTTOP},          {150, 198, HTBOTTOM},
      {1, 1, HTTOPLEFT},       {298, 1, HTTOPRIGHT},      {1, 198, HTBOTTOMLEFT},   {298, 198, HTBOTTOMRIGHT},
      {15, 2, HTTOPLEFT},      {2, 15, HTTOPLEFT},        {284, 2, HTTOPRIGHT},     {2, 185, HTBOTTOMLEFT},
      {10, 10, HTSYSMENU},     {150, 10, HTCAPTION},      {150, 22, HTCAPTION},     {265, 10, HTMINBUTTON},
      {285, 10, HTMAXBUTTON},  {20, 30, HTMENU},          {200, 30, HTMENU},        {150, 41, HTCLIENT},
      {150, 100, HTCLIENT},    {300, 100, HTNOWHERE},     {-1, 50, HTNOWHERE},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SendMessage(h, WM_NCHITTEST, 0, MAKELPARAM(100 + c.x, 80 + c.y)), c.hit) << c.x << "," << c.y;
  DestroyMenu(GetMenu(h));

  // A caption without a sizing frame has a one-pixel border; an icon is all caption.
  DestroyWindow(h);
  h = Create(0, WS_CAPTION | WS_SYSMENU | WS_VISIBLE);
  EXPECT_EQ(SendMessage(h, WM_NCHITTEST, 0, MAKELPARAM(100, 150)), HTBORDER);
  EXPECT_EQ(SendMessage(h, WM_NCHITTEST, 0, MAKELPARAM(110, 90)), HTSYSMENU);
  EXPECT_EQ(SendMessage(h, WM_NCHITTEST, 0, MAKELPARAM(150, 120)), HTCLIENT);
  ShowWindow(h, SW_MINIMIZE);
  const RECT icon = Rect();
  EXPECT_EQ(SendMessage(h, WM_NCHITTEST, 0, MAKELPARAM(icon.left + 5, icon.top + 5)), HTCAPTION);
}

TEST_F(NonClient, WindowScrollBarsLieOutsideTheClientAndScroll) {
  HWND h = Create(0, WS_OVERLAPPEDWINDOW | WS_VSCROLL | WS_HSCROLL | WS_VISIBLE);
  SetScrollRange(h, SB_VERT, 0, 10, FALSE);
  SetScrollRange(h, SB_HORZ, 0, 10, TRUE);
  RECT client;
  GetClientRect(h, &client);
  EXPECT_EQ(client.right, 300 - 8 - 17 + 1);  // the bar's outer edge lies on the frame's inner line
  EXPECT_EQ(client.bottom, 200 - 23 - 4 - 17 + 1);
  struct Case {
    int x, y, hit;
  } cases[] = {{290, 100, HTVSCROLL}, {150, 190, HTHSCROLL}, {290, 190, HTNOWHERE}, {270, 100, HTCLIENT}};
  for (const Case& c : cases)
    EXPECT_EQ(SendMessage(h, WM_NCHITTEST, 0, MAKELPARAM(100 + c.x, 80 + c.y)), c.hit) << c.x << "," << c.y;

  // The down arrow scrolls a line; the thumb dragged down the track follows the pointer.
  const RECT r = Rect();
  Click(r.left + 288, r.bottom - 4 - 17 - 5);
  session.RunUntilIdle();
  auto codes = [] {
    std::vector<WPARAM> out;
    for (const auto& v : Record().Of(WM_VSCROLL)) out.push_back(v.wParam);
    return out;
  };
  EXPECT_EQ(codes(), (std::vector<WPARAM>{SB_LINEDOWN, SB_ENDSCROLL}));
  Record().heard.clear();
  const int trackTop = r.top + 23 + 17;
  Drag(POINT{r.left + 288, trackTop + 8}, POINT{r.left + 288, r.bottom - 60});
  const auto moves = Record().Of(WM_VSCROLL);
  ASSERT_EQ(moves.size(), 3u);
  EXPECT_EQ(moves[0].wParam, static_cast<WPARAM>(SB_THUMBTRACK));
  EXPECT_EQ(moves[1].wParam, static_cast<WPARAM>(SB_THUMBPOSITION));
  EXPECT_GT(LOWORD(moves[1].lParam), 5);
  EXPECT_EQ(moves[2].wParam, static_cast<WPARAM>(SB_ENDSCROLL));

  // Held down, the arrow repeats: after 400 ms, then every 50 ms.
  Record().heard.clear();
  {
    std::vector<std::function<void()>> steps(30, [] {});  // 30 ticks of 20 ms
    const POINT arrow{r.left + 288, r.bottom - 4 - 17 - 5};
    steps.push_back([arrow] { Session()->MouseButton(WM_LBUTTONUP, arrow.x, arrow.y); });
    user_test::Script script(steps);
    session.MouseButton(WM_LBUTTONDOWN, arrow.x, arrow.y);
    session.RunUntilIdle();
  }
  const auto held = codes();
  ASSERT_GE(held.size(), 5u);
  EXPECT_LE(held.size(), 8u);
  EXPECT_EQ(held.back(), static_cast<WPARAM>(SB_ENDSCROLL));
  EXPECT_EQ(std::count(held.begin(), held.end(), static_cast<WPARAM>(SB_LINEDOWN)), static_cast<long>(held.size() - 1));

  // Nothing to scroll hides the bar and gives its room to the client; a range brings it back.
  SetScrollRange(h, SB_VERT, 0, 0, TRUE);
  GetClientRect(h, &client);
  EXPECT_EQ(client.right, 300 - 8);
  EXPECT_EQ(SendMessage(h, WM_NCHITTEST, 0, MAKELPARAM(100 + 290, 80 + 100)), HTCLIENT);
  SetScrollRange(h, SB_VERT, 0, 5, TRUE);
  GetClientRect(h, &client);
  EXPECT_EQ(client.right, 300 - 8 - 17 + 1);
}

// A frame that keeps a tool bar of its own in the non-client area, below the default parts.
constexpr int kToolBar = 30;
LRESULT CALLBACK ToolBarFrameProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  switch (m) {
    case WM_NCCALCSIZE: {
      const LRESULT r = DefWindowProc(h, m, w, l);
      reinterpret_cast<RECT*>(l)->top += kToolBar;
      return r;
    }
    case WM_NCPAINT: {
      RECT win, client;
      GetWindowRect(h, &win);
      GetClientRect(h, &client);
      POINT o{0, 0};
      ClientToScreen(h, &o);
      RECT bar{o.x - win.left, o.y - win.top - kToolBar, o.x - win.left + client.right, o.y - win.top};
      HDC hdc = GetWindowDC(h);
      HBRUSH b = CreateSolidBrush(RGB(0, 128, 0));
      FillRect(hdc, &bar, b);
      DeleteObject(b);
      ReleaseDC(h, hdc);
      return DefWindowProc(h, m, w, l);
    }
    default:
      return DefWindowProc(h, m, w, l);
  }
}

TEST_F(NonClient, AWindowsOwnNonClientPartsAreLeftToIt) {
  WNDCLASS wc{};
  wc.lpfnWndProc = ToolBarFrameProc;
  wc.lpszClassName = "ToolBarFrame";
  wc.hbrBackground = static_cast<HBRUSH>(COLOR_WINDOW + 1);
  RegisterClass(&wc);
  HMENU bar = SmallBar();
  framed = CreateWindow("ToolBarFrame", "Tools", WS_OVERLAPPEDWINDOW | WS_VSCROLL | WS_VISIBLE, 100, 80, 300, 200, 0, bar,
                        0, nullptr);
  SetScrollRange(framed, SB_VERT, 0, 10, TRUE);
  session.RunUntilIdle();
  POINT o{0, 0};
  ClientToScreen(framed, &o);
  EXPECT_EQ(o.y, 80 + 41 + kToolBar);
  // The default answers nowhere over the tool bar, and its painting leaves the bar's pixels alone.
  EXPECT_EQ(DefWindowProc(framed, WM_NCHITTEST, 0, MAKELPARAM(150, o.y - 10)), HTNOWHERE);
  EXPECT_EQ(WindowPixel(framed, 50, 41 + 10), RGB(0, 128, 0));
  // The scroll bar runs beside the client area, not beside the tool bar.
  EXPECT_EQ(DefWindowProc(framed, WM_NCHITTEST, 0, MAKELPARAM(100 + 290, o.y + 20)), HTVSCROLL);
  EXPECT_EQ(DefWindowProc(framed, WM_NCHITTEST, 0, MAKELPARAM(100 + 290, o.y - 10)), HTNOWHERE);
  DestroyWindow(framed);
  DestroyMenu(bar);
}

TEST_F(NonClient, ShowingSizingAndActivatingDrawTheFrame) {
  HMENU bar = SmallBar();
  HWND h = CreateWindow("Framed", "Agents", WS_OVERLAPPEDWINDOW, 100, 80, 300, 200, 0, bar, 0, nullptr);
  EXPECT_TRUE(Record().Of(WM_NCPAINT).empty()) << "a hidden window draws nothing";
  ShowWindow(h, SW_SHOW);
  EXPECT_FALSE(Record().Of(WM_NCPAINT).empty());
  session.RunUntilIdle();
  EXPECT_EQ(WindowPixel(h, 40, 10), GetSysColor(COLOR_ACTIVECAPTION));
  EXPECT_EQ(WindowPixel(h, 150, 22), GetSysColor(COLOR_WINDOWFRAME));  // the line under the caption
  EXPECT_EQ(WindowPixel(h, 250, 30), GetSysColor(COLOR_MENU));          // the bar beyond its items
  EXPECT_EQ(WindowPixel(h, 150, 40), GetSysColor(COLOR_WINDOWFRAME));  // the line under the bar
  EXPECT_EQ(WindowPixel(h, 1, 100), GetSysColor(COLOR_ACTIVEBORDER));

  // Another window taking the activation turns the caption inactive.
  Record().heard.clear();
  HWND other = CreateWindow("Framed", "Other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 500, 400, 200, 150, 0, 0, 0, nullptr);
  const auto nc = Record().Of(WM_NCACTIVATE);
  ASSERT_FALSE(nc.empty());
  EXPECT_EQ(nc.front().wParam, 0u);
  EXPECT_EQ(WindowPixel(h, 40, 10), GetSysColor(COLOR_INACTIVECAPTION));
  EXPECT_EQ(WindowPixel(h, 1, 100), GetSysColor(COLOR_INACTIVEBORDER));
  DestroyWindow(other);
  EXPECT_EQ(WindowPixel(h, 40, 10), GetSysColor(COLOR_ACTIVECAPTION));

  // A new title is drawn at once; a menu set later makes room for the bar.
  auto titleInk = [h] {
    int ink = 0;
    for (int y = 6; y < 20; ++y)
      for (int x = 30; x < 250; ++x) ink += WindowPixel(h, x, y) == GetSysColor(COLOR_CAPTIONTEXT);
    return ink;
  };
  EXPECT_GT(titleInk(), 20);
  SetWindowText(h, "");
  EXPECT_EQ(titleInk(), 0);
  SetMenu(h, 0);
  RECT client;
  GetClientRect(h, &client);
  EXPECT_EQ(client.bottom, 200 - 23 - 4);
  SetMenu(h, bar);
  GetClientRect(h, &client);
  EXPECT_EQ(client.bottom, 200 - 41 - 4);
  framed = h;
  DestroyMenu(bar);
}

TEST_F(NonClient, MovesAndSizesByMouseWithinTheMinMaxLimits) {
  Create(0);
  Record().limit = true;
  Record().limits.ptMaxSize = POINT{600, 400};
  Record().limits.ptMaxPosition = POINT{10, 10};
  Record().limits.ptMinTrackSize = POINT{200, 150};
  Record().limits.ptMaxTrackSize = POINT{340, 260};

  // The caption dragged 40 right and 30 down.
  Drag(POINT{250, 90}, POINT{290, 120});
  EXPECT_EQ(Rect().left, 140);
  EXPECT_EQ(Rect().top, 110);
  EXPECT_EQ(Rect().right - Rect().left, 300);
  EXPECT_TRUE(Record().HeardCommand(WM_SYSCOMMAND, SC_MOVE | HTCAPTION));

  // The bottom-right corner dragged far out stops at the largest tracking size.
  Record().heard.clear();
  RECT r = Rect();
  Drag(POINT{r.right - 2, r.bottom - 2}, POINT{r.right + 200, r.bottom + 200});
  EXPECT_FALSE(Record().Of(WM_GETMINMAXINFO).empty());
  EXPECT_EQ(Rect().left, r.left);
  EXPECT_EQ(Rect().right - Rect().left, 340);
  EXPECT_EQ(Rect().bottom - Rect().top, 260);
  EXPECT_TRUE(Record().HeardCommand(WM_SYSCOMMAND, SC_SIZE + 8));

  // The left edge dragged far in stops at the smallest, its right edge staying.
  r = Rect();
  Drag(POINT{r.left + 1, r.top + 100}, POINT{r.left + 300, r.top + 100});
  EXPECT_EQ(Rect().right, r.right);
  EXPECT_EQ(Rect().right - Rect().left, 200);

  // A press on the caption released where it was moves nothing.
  r = Rect();
  Drag(POINT{r.left + 100, r.top + 10}, POINT{r.left + 100, r.top + 10});
  EXPECT_TRUE(Same(r, Rect()));
}

TEST_F(NonClient, MovesAndSizesByKeyboard) {
  HWND h = Create(0);
  Record().limit = true;
  Record().limits.ptMaxSize = POINT{600, 400};
  Record().limits.ptMinTrackSize = POINT{200, 150};
  Record().limits.ptMaxTrackSize = POINT{340, 260};

  // Move: each arrow is 8 pixels; Enter keeps the place, Escape puts the window back.
  PostMessage(h, WM_SYSCOMMAND, SC_MOVE, 0);
  Keys({VK_DOWN, VK_DOWN, VK_RIGHT, VK_RETURN});
  session.RunUntilIdle();
  EXPECT_EQ(Rect().left, 108);
  EXPECT_EQ(Rect().top, 96);
  PostMessage(h, WM_SYSCOMMAND, SC_MOVE, 0);
  Keys({VK_UP, VK_UP, VK_ESCAPE});
  session.RunUntilIdle();
  EXPECT_EQ(Rect().top, 96);

  // Size: the first arrow picks the side; eight steps right stop at the largest width.
  PostMessage(h, WM_SYSCOMMAND, SC_SIZE, 0);
  Keys({VK_RIGHT, VK_RIGHT, VK_RIGHT, VK_RIGHT, VK_RIGHT, VK_RIGHT, VK_RIGHT, VK_RIGHT, VK_RIGHT, VK_RETURN});
  session.RunUntilIdle();
  EXPECT_EQ(Rect().left, 108);
  EXPECT_EQ(Rect().right - Rect().left, 340);
  // Down then left: the bottom edge, then the left edge joins it as a corner.
  PostMessage(h, WM_SYSCOMMAND, SC_SIZE, 0);
  Keys({VK_DOWN, VK_UP, VK_UP, VK_LEFT, VK_RIGHT, VK_RETURN});
  session.RunUntilIdle();
  EXPECT_EQ(Rect().bottom - Rect().top, 200 - 16);
  EXPECT_EQ(Rect().right - Rect().left, 340 - 8);
  EXPECT_EQ(Rect().right, 108 + 340);

  // Move from the system menu: Alt+Space, M, then the arrows.
  const RECT before = Rect();
  AltKey(VK_SPACE);
  Keys({'M'});
  {
    // The choice is posted after the keys already queued: these come once the move has begun.
    user_test::Script script({[] { user_test::Script::Press(VK_LEFT); }, [] { user_test::Script::Press(VK_RETURN); }});
    session.RunUntilIdle();
  }
  EXPECT_TRUE(Record().HeardCommand(WM_SYSCOMMAND, SC_MOVE));
  EXPECT_EQ(Rect().left, before.left - 8);
  EXPECT_EQ(Rect().top, before.top);
}

TEST_F(NonClient, MinimisesToItsClassIconWithTheTitleBeneath) {
  HWND h = Create(0);
  const RECT normal = Rect();
  Click(normal.left + 265, normal.top + 10);  // the minimise box
  session.RunUntilIdle();
  ASSERT_TRUE(IsIconic(h));
  const RECT icon = Rect();
  EXPECT_EQ(icon.right - icon.left, 32);
  EXPECT_EQ(icon.bottom - icon.top, 32);

  // The icon is the class icon over the desktop's colour.
  EXPECT_EQ(user_test::PixelsOffTheApplicationIcon(h, GetSysColor(COLOR_BACKGROUND)), 0);

  // The title lies centred beneath the icon, the window's text drawn on it.
  HWND title = FindWindow("#32772", nullptr);
  ASSERT_NE(title, 0);
  RECT t;
  GetWindowRect(title, &t);
  EXPECT_GE(t.top, icon.bottom);
  EXPECT_EQ((t.left + t.right) / 2, (icon.left + icon.right) / 2);
  HDC tdc = GetDC(title);
  const COLORREF background = GetPixel(tdc, 0, 0);
  int ink = 0;
  for (int y = 0; y < t.bottom - t.top; ++y)
    for (int x = 0; x < t.right - t.left; ++x) ink += GetPixel(tdc, x, y) != background;
  ReleaseDC(title, tdc);
  EXPECT_GT(ink, 20);

  // Dragging the icon shows the picture the window gives for it.
  Drag(POINT{icon.left + 10, icon.top + 10}, POINT{icon.left + 60, icon.top - 40});
  EXPECT_EQ(Record().Of(WM_QUERYDRAGICON).size(), 1u);
  EXPECT_EQ(Rect().left, icon.left + 50);
  SetWindowPos(h, 0, icon.left, icon.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  GetWindowRect(title, &t);
  EXPECT_GE(t.top, icon.bottom) << "the title follows its icon";
  SetWindowText(h, "A title much wider than its icon");
  SetWindowPos(h, 0, 0, icon.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  GetWindowRect(title, &t);
  EXPECT_EQ(t.left, 0) << "a wide title at the screen's left edge stays on the screen";

  // A click that does not move the icon shows its system menu, above the icon at the screen's foot.
  HWND menu = 0;
  RECT menuRect{};
  {
    user_test::Script script({
        [&] {
          if ((menu = FindWindow("#32768", nullptr))) GetWindowRect(menu, &menuRect);
          user_test::Script::Press(VK_ESCAPE);
        },
        [] { user_test::Script::Press(VK_ESCAPE); },
    });
    Click(icon.left + 10, icon.top + 10);
    session.RunUntilIdle();
  }
  EXPECT_NE(menu, 0);
  EXPECT_LE(menuRect.bottom, icon.top);
  EXPECT_TRUE(IsIconic(h));

  // An icon that refuses to open stays an icon; once it agrees, a double click opens it (the first
  // click's menu closes as the second comes).
  Record().refuseOpen = true;
  SendMessage(h, WM_SYSCOMMAND, SC_RESTORE, 0);
  EXPECT_TRUE(IsIconic(h));
  EXPECT_EQ(Record().Of(WM_QUERYOPEN).size(), 1u);
  Record().refuseOpen = false;
  session.MouseButton(WM_LBUTTONDOWN, icon.left + 10, icon.top + 10);
  session.MouseButton(WM_LBUTTONUP, icon.left + 10, icon.top + 10);
  session.MouseButton(WM_LBUTTONDBLCLK, icon.left + 10, icon.top + 10);
  session.MouseButton(WM_LBUTTONUP, icon.left + 10, icon.top + 10);
  session.RunUntilIdle();
  EXPECT_FALSE(IsIconic(h));
  EXPECT_TRUE(Same(normal, Rect()));
  EXPECT_EQ(FindWindow("#32772", nullptr), 0) << "the title goes with the icon";
}

TEST_F(NonClient, AMaximisedWindowCoversTheScreenWithItsCaptionOnIt) {
  HWND h = Create(SmallBar());
  SendMessage(h, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
  EXPECT_TRUE(Same(Rect(), RECT{-4, -4, 1024 + 4, 768 + 4}));
  EXPECT_EQ(SendMessage(h, WM_NCHITTEST, 0, MAKELPARAM(500, 5)), HTCAPTION);
  EXPECT_EQ(SendMessage(h, WM_NCHITTEST, 0, MAKELPARAM(10, 25)), HTMENU);
  DestroyMenu(GetMenu(h));
}

TEST_F(NonClient, MaximisesToTheMinMaxPlaceAndRestores) {
  HWND h = Create(0);
  Record().limit = true;
  Record().limits.ptMaxSize = POINT{600, 400};
  Record().limits.ptMaxPosition = POINT{10, 10};
  Record().limits.ptMinTrackSize = POINT{100, 50};
  Record().limits.ptMaxTrackSize = POINT{800, 600};
  const RECT normal = Rect();
  Click(normal.left + 285, normal.top + 10);  // the maximise box
  session.RunUntilIdle();
  ASSERT_TRUE(IsZoomed(h));
  EXPECT_TRUE(Same(Rect(), RECT{10, 10, 610, 410}));
  // A maximised window does not move by its caption; a double click on it restores.
  Drag(POINT{300, 20}, POINT{340, 60});
  EXPECT_TRUE(Same(Rect(), RECT{10, 10, 610, 410}));
  session.MouseButton(WM_LBUTTONDBLCLK, 300, 20);
  session.MouseButton(WM_LBUTTONUP, 300, 20);
  session.RunUntilIdle();
  EXPECT_FALSE(IsZoomed(h));
  EXPECT_TRUE(Same(normal, Rect()));
  // A press on the box released elsewhere does nothing.
  session.MouseButton(WM_LBUTTONDOWN, normal.left + 285, normal.top + 10);
  session.MouseButton(WM_LBUTTONUP, normal.left + 150, normal.top + 100);
  session.RunUntilIdle();
  EXPECT_FALSE(IsZoomed(h));
  // Close from the system box by a double click.
  session.MouseButton(WM_LBUTTONDBLCLK, normal.left + 10, normal.top + 10);
  session.MouseButton(WM_LBUTTONUP, normal.left + 10, normal.top + 10);
  session.RunUntilIdle();
  EXPECT_FALSE(IsWindow(h));
}

TEST_F(NonClient, SetsTheCursorOfEachPartAndAsksTheParentFirst) {
  HWND h = Create(0);
  HWND edit = CreateWindow("EDIT", "", WS_CHILD | WS_VISIBLE | WS_BORDER, 10, 10, 100, 24, h, static_cast<HMENU>(5), 0, nullptr);
  POINT o{0, 0};
  ClientToScreen(h, &o);
  struct Case {
    int x, y;
    LPCSTR cursor;
  } cases[] = {
      {150, 150, IDC_CROSS},     // the class cursor over the client area
      {101, 150, IDC_SIZEWE},    {250, 81, IDC_SIZENS},  {101, 81, IDC_SIZENWSE},
      {398, 81, IDC_SIZENESW},   {250, 90, IDC_ARROW},   // caption
      {o.x + 20, o.y + 20, IDC_IBEAM},                   // the edit's own class cursor
  };
  for (const Case& c : cases) {
    SetCursor(0);
    session.MouseMove(c.x, c.y);
    EXPECT_EQ(GetCursor(), LoadCursor(0, c.cursor)) << c.x << "," << c.y;
  }
  DestroyWindow(edit);
}

}  // namespace
