/*
 * Runs a frame, its MDI client and child windows through creation, activation, maximising, tiling,
 * keyboard commands and popup menus. SetUp creates the frame, whose WM_CREATE creates the client,
 * and Create then asks the client for children by message. The two window procedures note what
 * they hear in file-level vectors that SetUp clears, and WM_CREATE of the frame apart, they hand
 * messages to the MDI defaults. Keys and clicks given to the session take effect once the queue is
 * run, so tests run it before checking the result.
 */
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
  // Comes before the minimise because the class icon is what the minimised child shows.
  SetClassWord(b, GCW_HICON, LoadIcon(0, IDI_APPLICATION));
  SendMessage(b, WM_SYSCOMMAND, SC_MINIMIZE, 0);
  session.RunUntilIdle();
  ASSERT_TRUE(IsIconic(b));
  EXPECT_EQ(user_test::PixelsOffTheApplicationIcon(b, GetSysColor(COLOR_APPWORKSPACE)), 0);
  // The title is a child of the MDI client, beneath the icon.
  HWND title = 0;
  // The title window has no handle of its own in the fixture, so it is found among the client's
  // children by its class name, "#32772".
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
  // The title exists only while the child is minimised.
  EXPECT_FALSE(IsWindow(title));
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
