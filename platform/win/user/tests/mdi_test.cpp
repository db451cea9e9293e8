#include <algorithm>
#include <functional>
#include <string>

#include "frame_paint.h"
#include "script.h"
#include "win_gdi_windows.h"
#include "window_fixture.h"

namespace {

// Set while the frame handles WM_CREATE, so tests can use it once SetUp has created the frame.
HWND client = 0;
// The flag is true when the child is being activated, taken from a nonzero wParam of
// WM_MDIACTIVATE.
std::vector<std::pair<HWND, bool>> activations;

std::vector<std::pair<UINT, WPARAM>> frameHeard;

// A WM_COMMAND is noted but must still reach DefFrameProc, which activates a child when its id is
// chosen from the window menu.
LRESULT CALLBACK FrameProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == WM_INITMENUPOPUP || m == WM_COMMAND) frameHeard.push_back({m, w});
  if (m == WM_CREATE) {
    // CreateWindow's menu is the frame's bar already.
    CLIENTCREATESTRUCT ccs{GetSubMenu(GetMenu(h), 1), 100};
    // The structure names the Window popup, at position 1 of the bar, as the menu that lists the
    // children, and 100 as the id of the first child; the next gets 101. The client starts with no
    // size and is fitted when the frame handles WM_SIZE.
    client = CreateWindow("MDICLIENT", nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 0, 0, h, 0, 0, &ccs);
    return 0;
  }
  return DefFrameProc(h, client, m, w, l);
}

LRESULT CALLBACK ChildProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == WM_MDIACTIVATE) activations.push_back({h, w != 0});
  return DefMDIChildProc(h, m, w, l);
}

class Mdi : public user_test::UserTest {
 protected:
  void SetUp() override {
    UserTest::SetUp();
    activations.clear();
    frameHeard.clear();
    WNDCLASS wc{};
    wc.lpfnWndProc = FrameProc;
    wc.lpszClassName = "Frame";
    wc.hbrBackground = static_cast<HBRUSH>(COLOR_APPWORKSPACE + 1);
    RegisterClass(&wc);
    // RegisterClass copies the structure, so it can be changed and used again for the second
    // class.
    wc.lpfnWndProc = ChildProc;
    wc.lpszClassName = "Child";
    wc.hbrBackground = static_cast<HBRUSH>(COLOR_WINDOW + 1);
    RegisterClass(&wc);
    // The menu must be complete before CreateWindow, because FrameProc looks up its second popup
    // during WM_CREATE.
    HMENU bar = CreateMenu();
    HMENU file = CreatePopupMenu();
    AppendMenu(file, MF_STRING, 1, "&Open");
    HMENU window = CreatePopupMenu();
    AppendMenu(window, MF_STRING, 2, "&Tile");
    AppendMenu(bar, MF_POPUP, file, "&File");
    AppendMenu(bar, MF_POPUP, window, "&Window");
    ShowWindow(owner, SW_HIDE);
    frame = CreateWindow("Frame", "Tolvex", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 500, 360, 0, bar, 0, nullptr);
    SendMessage(frame, WM_SIZE, 0, 0);
  }
  void TearDown() override {
    if (IsWindow(frame)) {
      // Read while the frame still exists, since GetMenu needs a live window.
      HMENU bar = GetMenu(frame);
      DestroyWindow(frame);
      DestroyMenu(bar);
    }
    UserTest::TearDown();
  }
  // The structure is needed just for the duration of SendMessage, so a local one will do. The
  // client chooses position and size and answers with the new child's handle.
  HWND Create(const char* title) {
    MDICREATESTRUCT mcs{"Child", title, 0, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, 0, 0};
    return static_cast<HWND>(SendMessage(client, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&mcs)));
  }
  std::string MenuText(HMENU m, int pos) {
    char buf[64];
    GetMenuString(m, pos, buf, sizeof buf, MF_BYPOSITION);
    return buf;
  }
  HWND frame = 0;
};

TEST_F(Mdi, CreateActivateMaximiseTileAndDestroy) {
  HWND a = Create("Agent 10.0.0.1");
  HWND b = Create("Agent router.lab");
  ASSERT_TRUE(a && b);
  EXPECT_EQ(GetDlgCtrlID(a), 100);
  EXPECT_EQ(GetDlgCtrlID(b), 101);
  // The answer packs two values: the active child in the low word and, in the high word, whether
  // it is maximised.
  EXPECT_EQ(LOWORD(SendMessage(client, WM_MDIGETACTIVE, 0, 0)), b);
  EXPECT_EQ(activations.back(), std::make_pair(b, true));
  // The handle is kept, not the position: while a child is maximised its system menu stands at
  // position 0 and pushes File and Window one place to the right.
  HMENU window = GetSubMenu(GetMenu(frame), 1);
  EXPECT_EQ(GetMenuItemCount(window), 4);  // Tile, a separator and both children
  EXPECT_EQ(MenuText(window, 3), "&2 Agent router.lab");
  EXPECT_EQ(GetMenuState(window, 101, MF_BYCOMMAND) & MF_CHECKED, UINT(MF_CHECKED));

  SendMessage(frame, WM_COMMAND, 100, 0);  // chosen from the window menu
  EXPECT_EQ(LOWORD(SendMessage(client, WM_MDIGETACTIVE, 0, 0)), a);
  EXPECT_EQ(GetMenuState(window, 100, MF_BYCOMMAND) & MF_CHECKED, UINT(MF_CHECKED));

  SendMessage(a, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
  EXPECT_TRUE(IsZoomed(a));
  EXPECT_EQ(HIWORD(SendMessage(client, WM_MDIGETACTIVE, 0, 0)), 1);
  EXPECT_EQ(GetMenuItemCount(GetMenu(frame)), 4);  // the child's system menu and Restore join the bar
  EXPECT_EQ(GetSubMenu(GetMenu(frame), 0), GetSystemMenu(a, FALSE));
  SendMessage(client, WM_MDINEXT, 0, 0);  // the next child comes up maximised in turn
  EXPECT_TRUE(IsZoomed(b));
  EXPECT_FALSE(IsZoomed(a));
  SendMessage(client, WM_MDIRESTORE, b, 0);
  EXPECT_FALSE(IsZoomed(b));
  // Restoring takes both added items off the bar again, leaving File and Window.
  EXPECT_EQ(GetMenuItemCount(GetMenu(frame)), 2);

  SendMessage(client, WM_MDITILE, MDITILE_VERTICAL, 0);
  RECT ra, rb, rc;
  GetWindowRect(a, &ra);
  GetWindowRect(b, &rb);
  GetClientRect(client, &rc);
  EXPECT_EQ(ra.right - ra.left + rb.right - rb.left, rc.right);  // side by side, filling the client
  EXPECT_EQ(ra.bottom - ra.top, rc.bottom);
  SendMessage(client, WM_MDITILE, MDITILE_HORIZONTAL, 0);
  GetWindowRect(a, &ra);
  EXPECT_EQ(ra.right - ra.left, rc.right);
  SendMessage(client, WM_MDICASCADE, 0, 0);
  GetWindowRect(a, &ra);
  GetWindowRect(b, &rb);
  EXPECT_GT(rb.top, ra.top);  // the active one last, below and right of the other

  // Closing the active child must activate the remaining one and take its entry off the window
  // menu, which leaves Tile, the separator and the first child.
  SendMessage(b, WM_CLOSE, 0, 0);
  EXPECT_FALSE(IsWindow(b));
  EXPECT_EQ(LOWORD(SendMessage(client, WM_MDIGETACTIVE, 0, 0)), a);
  EXPECT_EQ(GetMenuItemCount(window), 3);
}

TEST_F(Mdi, TheChildsSystemMenuFromAltMinusAndTheBarsRestoreItem) {
  Create("Agent 10.0.0.1");
  HWND b = Create("Trap Window");
  session.RunUntilIdle();
  // Alt+'-' opens the active child's system menu; its Maximize maximises the child into the frame.
  for (int vk : {VK_MENU, 0xBD}) session.KeyDown(vk);
  for (int vk : {0xBD, VK_MENU}) session.KeyUp(vk);
  // X is the mnemonic of Maximize, so it chooses the item without moving through the menu.
  session.KeyDown('X');
  session.KeyUp('X');
  session.RunUntilIdle();
  ASSERT_TRUE(IsZoomed(b));
  // Hides the file-level handle of the same name, so this test reaches the MDI client through
  // GetParent(b).
  RECT client;
  GetClientRect(GetParent(b), &client);
  RECT child;
  GetWindowRect(b, &child);
  // GetWindowRect answers in screen coordinates, so the client's corner is converted before the
  // two are compared.
  POINT origin{0, 0};
  ClientToScreen(GetParent(b), &origin);
  EXPECT_LT(child.top, origin.y) << "the maximised child's caption lies above the client area";
  EXPECT_EQ(GetSubMenu(GetMenu(frame), 0), GetSystemMenu(b, FALSE));
  // The Restore item at the right end of the frame's bar restores it.
  RECT f;
  GetWindowRect(frame, &f);
  // Screen coordinates measured from the frame's top right corner, 12 in and 31 down. They depend
  // on the frame's metrics and must still hit the Restore item if those change.
  session.MouseButton(WM_LBUTTONDOWN, f.right - 12, f.top + 4 + 19 + 8);
  session.MouseButton(WM_LBUTTONUP, f.right - 12, f.top + 4 + 19 + 8);
  session.RunUntilIdle();
  EXPECT_FALSE(IsZoomed(b));
  EXPECT_EQ(GetMenuItemCount(GetMenu(frame)), 2);
}

TEST_F(Mdi, AMinimisedChildIsItsClassIconOnTheWorkspaceWithItsTitleBeneath) {
  Create("Agent 10.0.0.1");
  HWND b = Create("Trap Window");
  SetClassWord(b, GCW_HICON, LoadIcon(0, IDI_APPLICATION));
  // The child's own list box hides with it: nothing of it shows over the icon or takes its clicks.
  HWND list = CreateWindow("LISTBOX", "", WS_CHILD | WS_VISIBLE | WS_BORDER, 0, 0, 120, 80, b, 0, 0, nullptr);
  ASSERT_NE(list, 0);
  SendMessage(b, WM_SYSCOMMAND, SC_MINIMIZE, 0);
  session.RunUntilIdle();
  ASSERT_TRUE(IsIconic(b));
  EXPECT_EQ(user_test::PixelsOffTheApplicationIcon(b, GetSysColor(COLOR_APPWORKSPACE)), 0);
  RECT iconRect;
  GetWindowRect(b, &iconRect);
  EXPECT_EQ(WindowFromPoint(POINT{iconRect.left + 5, iconRect.top + 5}), b);
  win::gdi::TheScreen().Recompose();
  const win::gdi::Surface& shown = win::gdi::TheScreen().Shown();
  HDC iconDc = GetWindowDC(b);
  int offIcon = 0;
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x)
      offIcon += shown.ColorAt(iconRect.left + x, iconRect.top + y) != GetPixel(iconDc, x, y);
  ReleaseDC(b, iconDc);
  EXPECT_EQ(offIcon, 0) << "the screen shows the icon, not the list box";
  // The title is a child of the MDI client, beneath the icon.
  HWND title = 0;
  for (HWND c = GetWindow(client, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    char name[16];
    GetClassName(c, name, sizeof name);
    if (lstrcmp(name, "#32772") == 0) title = c;
  }
  ASSERT_NE(title, 0);
  RECT ri, rt;
  GetWindowRect(b, &ri);
  GetWindowRect(title, &rt);
  EXPECT_GE(rt.top, ri.bottom);
  SendMessage(b, WM_SYSCOMMAND, SC_RESTORE, 0);
  EXPECT_FALSE(IsWindow(title));
}

LRESULT gridAnswer = 0;  // what the grid answers WM_MOUSEACTIVATE; 0 leaves it to DefWindowProc
int gridPresses = 0;

LRESULT CALLBACK GridProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == WM_MOUSEACTIVATE && gridAnswer) return gridAnswer;
  if (m == WM_LBUTTONDOWN) ++gridPresses;
  return DefWindowProc(h, m, w, l);
}

// A press in a window inside an MDI child that is not the active one (the browser's grid) asks the
// grid, which asks its parents, whether to activate: the MDI child makes itself the active child.
TEST_F(Mdi, APressInAWindowOfAnInactiveChildActivatesThatChild) {
  WNDCLASS wc{};
  wc.lpfnWndProc = GridProc;
  wc.lpszClassName = "Grid";
  wc.hbrBackground = static_cast<HBRUSH>(COLOR_WINDOW + 1);
  RegisterClass(&wc);
  struct Case {
    LRESULT answer;
    bool activates, pressArrives;
  } cases[] = {
      {0, true, true},
      {MA_NOACTIVATE, false, true},  // a window that answers itself keeps the press from activating
      {MA_NOACTIVATEANDEAT, false, false},
  };
  for (const Case& c : cases) {
    HWND a = Create("SNMP Browser");
    RECT ra;
    GetClientRect(a, &ra);
    HWND grid = CreateWindow("Grid", "", WS_CHILD | WS_VISIBLE, 0, 0, ra.right, ra.bottom, a, 0, 0, nullptr);
    HWND b = Create("Agent 10.0.0.1");
    SetWindowPos(b, 0, 200, 150, 200, 120, SWP_NOZORDER);  // away from a's grid
    session.RunUntilIdle();
    ASSERT_EQ(LOWORD(SendMessage(client, WM_MDIGETACTIVE, 0, 0)), b);
    gridAnswer = c.answer;
    gridPresses = 0;
    POINT p{5, 5};
    ClientToScreen(grid, &p);
    ASSERT_EQ(WindowFromPoint(p), grid);
    session.MouseButton(WM_LBUTTONDOWN, p.x, p.y);
    session.MouseButton(WM_LBUTTONUP, p.x, p.y);
    session.RunUntilIdle();
    EXPECT_EQ(LOWORD(SendMessage(client, WM_MDIGETACTIVE, 0, 0)), c.activates ? a : b) << "answer " << c.answer;
    EXPECT_EQ(gridPresses, c.pressArrives ? 1 : 0) << "answer " << c.answer;
    SendMessage(client, WM_MDIDESTROY, b, 0);
    SendMessage(client, WM_MDIDESTROY, a, 0);
  }
  gridAnswer = 0;
  UnregisterClass("Grid", 0);
}

// On a display the second press of a double click on an icon comes while the first click's menu holds
// the capture (the icon, whose class wants no double clicks): it restores all the same, as long as it
// follows the first press within the double-click time; a later press just closes the menu.
TEST_F(Mdi, ASecondPressSoonAfterTheClickOnAnIconRestoresTheChild) {
  struct Case {
    DWORD wait;
    UINT second;
    bool restored;
  } cases[] = {
      {0, WM_LBUTTONDBLCLK, true},
      {0, WM_LBUTTONDOWN, true},
      {GetDoubleClickTime() + 100, WM_LBUTTONDOWN, false},
  };
  for (const Case& c : cases) {
    Create("Agent 10.0.0.1");
    HWND b = Create("Trap Window");
    SendMessage(b, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    session.RunUntilIdle();
    ASSERT_TRUE(IsIconic(b));
    RECT icon;
    GetWindowRect(b, &icon);
    const int x = icon.left + 10, y = icon.top + 10;
    bool menuOpen = false;
    user_test::Script script({
        [&] {
          menuOpen = FindWindow("#32768", nullptr) != 0;
          if (c.wait) session.AdvanceClock(c.wait);
        },
        [&] {
          session.MouseButton(c.second, x, y);
          session.MouseButton(WM_LBUTTONUP, x, y);
        },
    });
    session.MouseButton(WM_LBUTTONDOWN, x, y);
    session.MouseButton(WM_LBUTTONUP, x, y);
    session.RunUntil([&] { return script.Done() == 2 && !FindWindow("#32768", nullptr); }, 5000);
    EXPECT_TRUE(menuOpen) << "the first click opens the icon's system menu";
    EXPECT_EQ(!IsIconic(b), c.restored) << "wait " << c.wait << " second " << c.second;
    EXPECT_EQ(FindWindow("#32768", nullptr), 0);
    SendMessage(client, WM_MDIRESTORE, b, 0);
    for (HWND child; (child = GetWindow(client, GW_CHILD));) SendMessage(client, WM_MDIDESTROY, child, 0);
  }
}

// A child filled by a list with a scroll bar, as the host's trap window is.
LRESULT CALLBACK PaneProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == WM_CREATE) {
    HWND list = CreateWindow("LISTBOX", nullptr, WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_NOINTEGRALHEIGHT, 0, 0, 0, 0,
                             h, static_cast<HMENU>(1), 0, nullptr);
    for (int i = 0; i < 60; ++i) SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("trap from 127.0.0.1"));
  }
  if (m == WM_SIZE) MoveWindow(GetDlgItem(h, 1), 0, 0, LOWORD(l), HIWORD(l), TRUE);
  return DefMDIChildProc(h, m, w, l);
}

// Tiling and cascading move children out from over each other's frames: the screen afterwards is what a
// redraw of every window and frame would show, with no piece of an old frame or scroll bar left.
TEST_F(Mdi, ArrangingLeavesNoMarksOfOldFrames) {
  WNDCLASS wc{};
  wc.lpfnWndProc = PaneProc;
  wc.lpszClassName = "Pane";
  wc.hbrBackground = static_cast<HBRUSH>(COLOR_WINDOW + 1);
  RegisterClass(&wc);
  Create("One");
  Create("Two");
  RECT area;
  GetClientRect(client, &area);
  MDICREATESTRUCT mcs{"Pane", "Traps", 0, 0, area.bottom - 100, area.right, 90, 0, 0};
  ASSERT_NE(SendMessage(client, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&mcs)), 0);
  session.RunUntilIdle();
  std::function<void(HWND)> redraw = [&](HWND w) {
    SetWindowPos(w, 0, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    InvalidateRect(w, nullptr, TRUE);
    for (HWND c = GetWindow(w, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) redraw(c);
  };
  struct Step {
    UINT msg;
    WPARAM how;
  } steps[] = {{WM_MDITILE, MDITILE_HORIZONTAL},
               {WM_MDITILE, MDITILE_VERTICAL},
               {WM_MDICASCADE, 0},
               {WM_MDITILE, MDITILE_HORIZONTAL}};
  for (const Step& step : steps) {
    SendMessage(client, step.msg, step.how, 0);
    session.RunUntilIdle();
    win::gdi::TheScreen().Recompose();
    const win::gdi::Surface arranged = win::gdi::TheScreen().Shown();
    redraw(frame);
    session.RunUntilIdle();
    win::gdi::TheScreen().Recompose();
    const win::gdi::Surface& redrawn = win::gdi::TheScreen().Shown();
    int marks = 0;
    for (int y = 0; y < redrawn.Height(); ++y)
      for (int x = 0; x < redrawn.Width(); ++x) marks += redrawn.At(x, y) != arranged.At(x, y);
    EXPECT_EQ(marks, 0) << "message " << step.msg << " " << step.how;
  }
}

TEST_F(Mdi, CtrlF4ClosesAndCtrlF6MovesOn) {
  HWND a = Create("One");
  HWND b = Create("Two");
  // TranslateMDISysAccel looks at the state of Ctrl, which changes as key messages are taken from
  // the queue. The queue is therefore emptied after the press, and again after the release.
  session.KeyDown(VK_CONTROL);
  MSG msg;
  while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
  // Built by hand and passed straight to the translation, so no F6 goes through the queue. With
  // two children, moving on from the second activates the first.
  MSG f6{b, WM_KEYDOWN, VK_F6, 0, 0, {0, 0}};
  EXPECT_TRUE(TranslateMDISysAccel(client, &f6));
  EXPECT_EQ(LOWORD(SendMessage(client, WM_MDIGETACTIVE, 0, 0)), a);
  MSG f4{a, WM_KEYDOWN, VK_F4, 0, 0, {0, 0}};
  EXPECT_TRUE(TranslateMDISysAccel(client, &f4));
  EXPECT_FALSE(IsWindow(a));
  session.KeyUp(VK_CONTROL);
  while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
  MSG plain{b, WM_KEYDOWN, VK_F4, 0, 0, {0, 0}};
  // Without Ctrl, F4 is not translated and is left to the normal dispatch.
  EXPECT_FALSE(TranslateMDISysAccel(client, &plain));
}

TEST_F(Mdi, ReferenceLookOfAFrameWithTwoChildren) {
  Create("Agent 10.0.0.1");
  Create("Trap Window");
  SendMessage(client, WM_MDICASCADE, 0, 0);
  session.RunUntilIdle();
  std::string error;
  // Writes the picture and checks only that writing succeeded; nothing is compared here.
  // REFERENCE_DIR must be a string literal, since it is joined to the file name.
  EXPECT_TRUE(win::gdi::WriteWindowPng(frame, REFERENCE_DIR "/mdi-frame.png", &error)) << error;
}

}  // namespace

namespace {

TEST_F(Mdi, PopupMenuSkipsSeparatorsRefusesGrayedItemsAndChooses) {
  Create("Agent 10.0.0.1");
  Create("Trap Window");
  SendMessage(client, WM_MDICASCADE, 0, 0);
  HMENU menu = CreatePopupMenu();
  AppendMenu(menu, MF_STRING, 11, "&Open...\tCtrl+O");
  AppendMenu(menu, MF_STRING | MF_CHECKED, 12, "&Save");
  AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
  AppendMenu(menu, MF_STRING | MF_GRAYED, 13, "E&xit");
  AppendMenu(menu, MF_STRING, 14, "&Properties");
  std::string error;
  bool written = false;
  {
    // TrackPopupMenu does not return until the menu closes, so the keys have to come from a script
    // that runs inside its loop. The two first presses reach Open and then Save, which is
    // highlighted when the picture is taken.
    user_test::Script script({
        [] { user_test::Script::Press(VK_DOWN); },
        [] { user_test::Script::Press(VK_DOWN); },
        [&] {
          // Lets pending painting finish, so that the picture shows the menu as it stands.
          session.RunUntilIdle();
          written = win::gdi::WriteDesktopPng(REFERENCE_DIR "/menu-open.png", &error);
        },
        [] { user_test::Script::Press(VK_DOWN); },   // past the separator to the grayed Exit
        [] { user_test::Script::Press(VK_RETURN); },  // refused
        [] { user_test::Script::Press(VK_DOWN); },
        [] { user_test::Script::Press(VK_RETURN); },  // Properties
    });
    EXPECT_TRUE(TrackPopupMenu(menu, TPM_LEFTALIGN, 60, 60, 0, frame, nullptr));
  }
  EXPECT_TRUE(written) << error;
  MSG msg;
  while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
  // The list is compared whole, so a WM_COMMAND with 13 from the refused Return on Exit would fail
  // the test. The popup's handle comes as wParam of WM_INITMENUPOPUP.
  const std::vector<std::pair<UINT, WPARAM>> want = {{WM_INITMENUPOPUP, menu}, {WM_COMMAND, 14}};
  EXPECT_EQ(frameHeard, want);
  frameHeard.clear();
  {
    user_test::Script script({[] { user_test::Script::Press('S'); }});  // the mnemonic chooses at once
    TrackPopupMenu(menu, TPM_LEFTALIGN, 60, 60, 0, frame, nullptr);
  }
  while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
  // Save has a check mark, which does not stop it from being chosen.
  EXPECT_EQ(frameHeard.back(), std::make_pair(UINT(WM_COMMAND), WPARAM(12)));
  // The popup belongs to no menu bar, so no window destroys it and the test has to.
  DestroyMenu(menu);
}

}  // namespace

// Icons take the first free cell of the bottom row: minimised one after another, after one of them is
// restored, and when a child is made iconic from the start (a desktop restoring a minimised window).
// No two share a cell, each is painted, each has a title of an icon's width beneath it, and Arrange
// Icons, moving them, leaves each one painted.
TEST_F(Mdi, IconsTakeTheFirstFreeCellAndEachIsPainted) {
  HWND a = Create("Agent 10.0.0.1"), b = Create("Trap Window"), c = Create("Trap Browser"), d = Create("SNMP Server");
  SetClassWord(a, GCW_HICON, LoadIcon(0, IDI_APPLICATION));
  for (HWND h : {b, c, d}) SendMessage(h, WM_SYSCOMMAND, SC_MINIMIZE, 0);
  SendMessage(c, WM_SYSCOMMAND, SC_RESTORE, 0);
  MDICREATESTRUCT mcs{"Child", "Control Room", 0, 60, 50, 300, 200, WS_MINIMIZE, 0};
  HWND e = static_cast<HWND>(SendMessage(client, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&mcs)));
  ASSERT_NE(e, 0);
  SendMessage(a, WM_SYSCOMMAND, SC_MINIMIZE, 0);
  session.RunUntilIdle();

  RECT area;
  GetClientRect(client, &area);
  auto cellOf = [&](HWND h) {
    RECT r;
    GetWindowRect(h, &r);
    POINT at{r.left, r.top};
    ScreenToClient(client, &at);
    EXPECT_EQ(r.right - r.left, GetSystemMetrics(SM_CXICON)) << "an icon is an icon's size";
    EXPECT_GT(at.y, area.bottom - 2 * (r.bottom - r.top)) << "on the bottom row";
    return at.x / 64;
  };
  auto titleOf = [&](HWND icon) {
    for (HWND t = GetWindow(client, GW_CHILD); t; t = GetWindow(t, GW_HWNDNEXT)) {
      char name[16];
      GetClassName(t, name, sizeof name);
      if (lstrcmp(name, "#32772") == 0 && static_cast<HWND>(GetWindowLong(t, 0)) == icon) return t;
    }
    return HWND{0};
  };
  auto checkIcons = [&](const char* when) {
    for (HWND h : {b, d, e, a}) {
      ASSERT_TRUE(IsIconic(h)) << when;
      EXPECT_EQ(user_test::PixelsOffTheApplicationIcon(h, GetSysColor(COLOR_APPWORKSPACE)), 0) << when;
      HWND title = titleOf(h);
      ASSERT_NE(title, 0) << when;
      RECT ri, rt;
      GetWindowRect(h, &ri);
      GetWindowRect(title, &rt);
      EXPECT_GE(rt.top, ri.bottom) << when;
      EXPECT_LE(rt.bottom - rt.top, 2 * GetSystemMetrics(SM_CYCAPTION)) << when;
      if (h != static_cast<HWND>(SendMessage(client, WM_MDIGETACTIVE, 0, 0))) {
        EXPECT_LE(rt.right - rt.left, 64) << when << ": an inactive icon's title is cut to its cell";
      }
    }
  };
  EXPECT_EQ(cellOf(b), 0);
  EXPECT_EQ(cellOf(e), 1) << "the cell the restored child left";
  EXPECT_EQ(cellOf(d), 2);
  EXPECT_EQ(cellOf(a), 3);
  checkIcons("after minimising");

  SendMessage(client, WM_MDIICONARRANGE, 0, 0);
  session.RunUntilIdle();
  std::vector<int> cells;
  for (HWND h : {b, d, e, a}) cells.push_back(cellOf(h));
  std::sort(cells.begin(), cells.end());
  EXPECT_EQ(std::adjacent_find(cells.begin(), cells.end()), cells.end()) << "two icons in one cell";
  checkIcons("after arranging");

  // The child made iconic from the start opens to the rectangle it was created with.
  SendMessage(e, WM_SYSCOMMAND, SC_RESTORE, 0);
  RECT r;
  GetWindowRect(e, &r);
  POINT at{r.left, r.top};
  ScreenToClient(client, &at);
  EXPECT_EQ(at.x, 60);
  EXPECT_EQ(at.y, 50);
  EXPECT_EQ(r.right - r.left, 300);
  EXPECT_EQ(r.bottom - r.top, 200);
}
