// The menu bar: opened by a click and by Alt with a mnemonic, moving along the bar, arrows into a
// cascading popup, WM_INITMENU / WM_INITMENUPOPUP / WM_MENUSELECT, grayed items never chosen, check
// marks drawn, the system menu from Alt+Space and the caption's box, and cascades in TrackPopupMenu.
#include <string>

#include "frame_fixture.h"
#include "win_gdi_windows.h"

namespace {

using user_test::Record;
using user_test::Script;

// These handles form one tree: recent hangs from file, and file and view hang from bar. Destroying
// bar therefore disposes of all four, and no test destroys the others itself.
struct Menus {
  HMENU bar, file, recent, view;
};

Menus Build() {
  Menus m;
  m.bar = CreateMenu();
  m.file = CreatePopupMenu();
  m.recent = CreatePopupMenu();
  m.view = CreatePopupMenu();
  AppendMenu(m.recent, MF_STRING, 111, "&First");
  AppendMenu(m.recent, MF_STRING, 112, "&Second");
  AppendMenu(m.file, MF_STRING, 101, "&Open");
  // With MF_POPUP the id argument carries the handle of the menu to attach, so Recent has no
  // command id of its own.
  AppendMenu(m.file, MF_POPUP, m.recent, "&Recent");
  AppendMenu(m.file, MF_SEPARATOR, 0, nullptr);
  // Exit is at position 3, because the separator takes position 2. It is also the last item, which
  // lets a single Up from Open reach it by wrapping round.
  AppendMenu(m.file, MF_STRING | MF_GRAYED, 103, "E&xit");
  AppendMenu(m.view, MF_STRING | MF_CHECKED, 201, "&Toolbar");
  AppendMenu(m.view, MF_STRING, 202, "&Status bar");
  AppendMenu(m.bar, MF_POPUP, m.file, "&File");
  AppendMenu(m.bar, MF_POPUP, m.view, "&View");
  AppendMenu(m.bar, MF_STRING, 301, "&Help");
  return m;
}

// Measures in the system font on a memory DC, so no window is needed. GetTextExtent packs the
// width in the low word and the height in the high word. The old font goes back before the DC is
// deleted.
int LabelWidth(const char* text) {
  HDC hdc = CreateCompatibleDC(0);
  HGDIOBJ old = SelectObject(hdc, GetStockObject(SYSTEM_FONT));
  const DWORD extent = GetTextExtent(hdc, text, lstrlen(text));
  SelectObject(hdc, old);
  DeleteDC(hdc);
  return LOWORD(extent);
}

// A row is the system font's height plus 4 pixels: a font 16 high gives rows of 20.
int RowHeight() {
  HDC hdc = CreateCompatibleDC(0);
  HGDIOBJ old = SelectObject(hdc, GetStockObject(SYSTEM_FONT));
  TEXTMETRIC tm;
  GetTextMetrics(hdc, &tm);
  SelectObject(hdc, old);
  DeleteDC(hdc);
  return tm.tmHeight + 4;
}

// The newest popup window, 0 when none is open.
HWND OpenPopup() { return FindWindow("#32768", nullptr); }
// Walks the top-level windows in z-order and counts the visible ones of the menu class. A class
// name longer than the buffer is cut short, but still cannot equal the six characters compared.
int OpenPopups() {
  int n = 0;
  for (HWND h = GetTopWindow(0); h; h = GetWindow(h, GW_HWNDNEXT)) {
    char name[16];
    GetClassName(h, name, sizeof name);
    n += lstrcmp(name, "#32768") == 0 && IsWindowVisible(h);
  }
  return n;
}

// Screen point inside item index of popup (rows of RowHeight, separators 8).
POINT PopupItem(HWND popup, int index, int separatorsAbove = 0) {
  RECT r;
  GetWindowRect(popup, &r);
  // The 1 steps over the popup's border, and each separator above counts 8 pixels instead of a
  // row. With rows of 20, index 3 below one separator gives 1 + 2 * 20 + 8 + 10 = 59 pixels below
  // the top.
  return POINT{r.left + 30, r.top + 1 + (index - separatorsAbove) * RowHeight() + separatorsAbove * 8 + RowHeight() / 2};
}

class MenuBar : public user_test::FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    menus = Build();
    Create(menus.bar);
  }
  void TearDown() override {
    FrameTest::TearDown();
    DestroyMenu(menus.bar);
  }
  // Screen point on bar item index.
  POINT BarItem(int index) const {
    // The labels leave out the ampersand, which marks the mnemonic and takes no width on the bar.
    static const char* labels[] = {"File", "View", "Help"};
    int x = 100 + 4;
    // Each item is its label's width plus 16. If "File" were 30 wide, View would begin at 104 + 46
    // = 150 and the point returned would be at x = 156.
    for (int i = 0; i < index; ++i) x += LabelWidth(labels[i]) + 16;
    return POINT{x + 6, 80 + 23 + 8};
  }
  void ClickAt(POINT p) { Click(p.x, p.y); }
  // For use inside script steps, when a menu is already tracking: it hands the press and release
  // to the current session and does not wait for their effect.
  static void ClickFromScript(POINT p) {
    win::Session::Current()->MouseButton(WM_LBUTTONDOWN, p.x, p.y);
    win::Session::Current()->MouseButton(WM_LBUTTONUP, p.x, p.y);
  }
  // Gives the popup handles in the order they opened, repeats included, so comparing the whole
  // vector also proves that no other popup was opened.
  std::vector<HMENU> PopupsInitialised() const {
    std::vector<HMENU> out;
    for (const auto& h : Record().Of(WM_INITMENUPOPUP)) out.push_back(static_cast<HMENU>(h.wParam));
    return out;
  }
  // Empties the message queue, so that a WM_COMMAND posted by a closing menu reaches the window
  // procedure and is recorded before the expectations look for it.
  void Dispatch() {
    MSG msg;
    while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
  }

  Menus menus{};
};

TEST_F(MenuBar, AClickOpensThePopupMovingAlongTheBarSwitchesAndAClickChooses) {
  HWND popupSeen = 0, switched = 0;
  {
    // The steps run while the menu is tracking: File is seen open, the pointer moves to View,
    // View's popup is seen, and its row 1 is clicked, which is command 202.
    Script script({
        [&] { popupSeen = OpenPopup(); },
        [&] { win::Session::Current()->MouseMove(BarItem(1).x, BarItem(1).y); },
        [&] { switched = OpenPopup(); },
        [&] { ClickFromScript(PopupItem(OpenPopup(), 1)); },  // Status bar
    });
    ClickAt(BarItem(0));
    session.RunUntilIdle();
  }
  Dispatch();
  EXPECT_NE(popupSeen, 0);
  EXPECT_NE(switched, 0);
  EXPECT_EQ(OpenPopups(), 0);
  ASSERT_FALSE(Record().Of(WM_INITMENU).empty());
  EXPECT_EQ(Record().Of(WM_INITMENU).front().wParam, menus.bar);
  EXPECT_EQ(PopupsInitialised(), (std::vector<HMENU>{menus.file, menus.view}));
  EXPECT_TRUE(Record().HeardCommand(WM_COMMAND, 202));
  const auto selects = Record().Of(WM_MENUSELECT);
  ASSERT_FALSE(selects.empty());
  EXPECT_EQ(LOWORD(selects.back().lParam), 0xFFFF) << "the last select says the menu closed";
  EXPECT_EQ(GetMenuState(menus.bar, 1, MF_BYPOSITION) & MF_HILITE, 0u) << "the bar is unhighlighted";
}

TEST_F(MenuBar, AltAndAMnemonicOpenThePopupAndArrowsEnterACascade) {
  AltKey('F');
  // File opens with Open selected, so one Down reaches Recent. Right enters the cascade on First,
  // and the second Down moves to Second, command 112.
  Keys({VK_DOWN, VK_RIGHT, VK_DOWN, VK_RETURN});  // Recent, into it, Second, choose
  session.RunUntilIdle();
  Dispatch();
  EXPECT_EQ(PopupsInitialised(), (std::vector<HMENU>{menus.file, menus.recent}));
  EXPECT_TRUE(Record().HeardCommand(WM_SYSCOMMAND, SC_KEYMENU));
  EXPECT_TRUE(Record().HeardCommand(WM_COMMAND, 112));
  // The cascade's items were selected with their own menu named.
  bool selectedInCascade = false;
  // WM_MENUSELECT carries the item id in wParam, with the flags in the low word of lParam and the
  // menu handle in the high word.
  for (const auto& s : Record().Of(WM_MENUSELECT))
    selectedInCascade |= s.wParam == 112 && static_cast<HMENU>(HIWORD(s.lParam)) == menus.recent;
  EXPECT_TRUE(selectedInCascade);
  EXPECT_EQ(OpenPopups(), 0);

  // Alt alone selects the bar; Right moves along it, Down opens; Left closes a cascade.
  Record().heard.clear();
  // Alt selects File on the bar, Right moves to View, and Down opens it with Toolbar already
  // selected, so Enter sends 201.
  Keys({VK_MENU, VK_RIGHT, VK_DOWN, VK_RETURN});  // View, open, Toolbar
  session.RunUntilIdle();
  Dispatch();
  EXPECT_TRUE(Record().HeardCommand(WM_COMMAND, 201));
  // Clearing the record keeps a command from an earlier round from satisfying this round's
  // expectation.
  Record().heard.clear();
  AltKey('F');
  // Left closes only the cascade and leaves Recent selected in File, so one Up lands on Open.
  Keys({VK_DOWN, VK_RIGHT, VK_LEFT, VK_UP, VK_RETURN});  // into Recent and back out, up to Open
  session.RunUntilIdle();
  Dispatch();
  EXPECT_TRUE(Record().HeardCommand(WM_COMMAND, 101));
  // F10 selects the bar as Alt does.
  Record().heard.clear();
  Keys({VK_F10, VK_RIGHT, VK_RIGHT, VK_RETURN});  // along to Help, chosen
  session.RunUntilIdle();
  Dispatch();
  EXPECT_TRUE(Record().HeardCommand(WM_COMMAND, 301));
  // A bar item without a popup is chosen by its mnemonic at once.
  Record().heard.clear();
  AltKey('H');
  session.RunUntilIdle();
  Dispatch();
  EXPECT_TRUE(Record().HeardCommand(WM_COMMAND, 301));
}

TEST_F(MenuBar, GrayedItemsAreNeverChosen) {
  AltKey('F');
  // Neither Enter nor X closes the menu, so it takes two Escapes: one for the popup, one to leave
  // the bar.
  Keys({VK_UP, VK_RETURN, 'X', VK_ESCAPE, VK_ESCAPE});  // Exit, grayed: Enter and its mnemonic do nothing
  session.RunUntilIdle();
  {
    // The click on the grayed row leaves the popup open as well, hence the two Escapes again. The
    // checks below cover both rounds, as the record is not cleared between them.
    Script script({
        [&] { ClickFromScript(PopupItem(OpenPopup(), 3, 1)); },  // Exit by mouse
        [&] { Script::Press(VK_ESCAPE); },
        [&] { Script::Press(VK_ESCAPE); },
    });
    ClickAt(BarItem(0));
    session.RunUntilIdle();
  }
  Dispatch();
  EXPECT_FALSE(Record().HeardCommand(WM_COMMAND, 103));
  EXPECT_TRUE(Record().Of(WM_COMMAND).empty());
  EXPECT_EQ(OpenPopups(), 0);
}

TEST_F(MenuBar, TheOwnerHearsIdleMenusAndNamesTheItemOfAnUnmarkedLetter) {
  // The owner's answer to WM_MENUCHAR: 2 in the high word tells the menu to choose the item whose
  // position is in the low word, here Open at 0.
  Record().menuChar = MAKELRESULT(0, 2);  // the first item
  {
    Script script({
        [] {},
        [] { Script::Press('Q'); },
    });
    // No item of File has Q as its mnemonic, so the menu has to ask the owner about it.
    AltKey('F');
    session.RunUntilIdle();
  }
  Dispatch();
  const auto idle = Record().Of(WM_ENTERIDLE);
  ASSERT_FALSE(idle.empty());
  EXPECT_EQ(idle.front().wParam, static_cast<WPARAM>(MSGF_MENU));
  EXPECT_NE(idle.front().lParam, 0) << "the open popup's window";
  const auto asked = Record().Of(WM_MENUCHAR);
  ASSERT_EQ(asked.size(), 1u);
  // The key is pressed without Shift, so the owner is asked about the lower-case character.
  EXPECT_EQ(asked[0].wParam, static_cast<WPARAM>('q'));
  EXPECT_EQ(static_cast<HMENU>(HIWORD(asked[0].lParam)), menus.file);
  EXPECT_TRUE(Record().HeardCommand(WM_COMMAND, 101));
}

TEST_F(MenuBar, DrawsTheCheckMarkOfACheckedItem) {
  // Starting from -1 makes the test fail if the measuring step never runs; 0 would pass for an
  // unmarked row.
  int inkChecked = -1, inkPlain = -1;
  // Counts the pixels in the menu text colour in columns 2 to 16 of one row, the strip left of the
  // text where a check mark is drawn.
  auto ink = [](HWND popup, int row) {
    HDC hdc = GetDC(popup);
    int n = 0;
    for (int y = 1 + row * RowHeight(); y < 1 + (row + 1) * RowHeight(); ++y)
      for (int x = 2; x < 17; ++x) n += GetPixel(hdc, x, y) == GetSysColor(COLOR_MENUTEXT);
    ReleaseDC(popup, hdc);
    return n;
  };
  {
    Script script({
        [&] {
          // Lets pending painting finish before the pixels are read.
          win::Session::Current()->RunUntilIdle();
          inkChecked = ink(OpenPopup(), 0);
          inkPlain = ink(OpenPopup(), 1);
        },
        [&] { Script::Press(VK_ESCAPE); },
        [&] { Script::Press(VK_ESCAPE); },
    });
    ClickAt(BarItem(1));
    session.RunUntilIdle();
  }
  EXPECT_GT(inkChecked, 8);
  EXPECT_EQ(inkPlain, 0);
}

TEST_F(MenuBar, TheSystemMenuOpensFromAltSpaceAndTheCaptionBox) {
  AltKey(VK_SPACE);
  Keys({'X'});  // Maximize
  session.RunUntilIdle();
  Dispatch();
  const auto popups = Record().Of(WM_INITMENUPOPUP);
  ASSERT_EQ(popups.size(), 1u);
  EXPECT_EQ(static_cast<HMENU>(popups[0].wParam), GetSystemMenu(framed, FALSE));
  // The high word of lParam is TRUE when the popup is the system menu.
  EXPECT_EQ(HIWORD(popups[0].lParam), TRUE);
  EXPECT_TRUE(Record().HeardCommand(WM_SYSCOMMAND, SC_MAXIMIZE));
  EXPECT_TRUE(IsZoomed(framed));

  // From the box: the menu offers Restore now, and not Maximize.
  UINT maximizeState = 0;
  {
    Script script({
        [&] {
          // Read while the menu is open, with the window still maximised from the first half of
          // the test.
          maximizeState = GetMenuState(GetSystemMenu(framed, FALSE), SC_MAXIMIZE, MF_BYCOMMAND);
          Script::Press('R');
        },
    });
    // The window has been maximised since it was created, so the box is located from its present
    // rectangle.
    RECT r = Rect();
    Click(r.left + 10, r.top + 10);
    session.RunUntilIdle();
  }
  Dispatch();
  EXPECT_TRUE(maximizeState & MF_GRAYED);
  EXPECT_FALSE(IsZoomed(framed));
}

TEST_F(MenuBar, TrackPopupMenuCascades) {
  // This menu belongs to no window, so the test destroys it at the end, and more goes with it.
  HMENU context = CreatePopupMenu();
  HMENU more = CreatePopupMenu();
  AppendMenu(more, MF_STRING, 41, "&Walk");
  AppendMenu(more, MF_STRING | MF_GRAYED, 42, "&Get");
  AppendMenu(more, MF_STRING, 43, "&Set");
  AppendMenu(context, MF_POPUP, more, "&More");
  AppendMenu(context, MF_STRING, 44, "&Properties");
  int opened = 0;
  {
    // Down selects More and Right opens its cascade on Walk. The next Down stops on Get, where
    // Enter does nothing and leaves the menu open, so a further Down and Enter choose Set.
    Script script({
        [] { Script::Press(VK_DOWN); },
        [] { Script::Press(VK_RIGHT); },
        [&] { opened = OpenPopups(); },
        [] { Script::Press(VK_DOWN); },  // Get, grayed
        [] { Script::Press(VK_RETURN); },
        [] { Script::Press(VK_DOWN); },
        [] { Script::Press(VK_RETURN); },  // Set
    });
    // The call returns only when the menu has closed, so the script has to be in place beforehand.
    EXPECT_TRUE(TrackPopupMenu(context, TPM_LEFTALIGN, 200, 200, 0, framed, nullptr));
  }
  Dispatch();
  EXPECT_EQ(opened, 2);
  EXPECT_EQ(PopupsInitialised(), (std::vector<HMENU>{context, more}));
  EXPECT_FALSE(Record().HeardCommand(WM_COMMAND, 42));
  EXPECT_TRUE(Record().HeardCommand(WM_COMMAND, 43));
  // The mouse: over More opens the cascade, a click in it chooses.
  Record().heard.clear();
  {
    Script script({
        [&] {
          // OpenPopup gives the newest popup, so index 0 means More in this step and Walk in the
          // next, once the cascade is open.
          const POINT p = PopupItem(OpenPopup(), 0);
          win::Session::Current()->MouseMove(p.x, p.y);
        },
        [&] { ClickFromScript(PopupItem(OpenPopup(), 0)); },  // Walk, in the cascade now on top
    });
    TrackPopupMenu(context, TPM_LEFTALIGN, 200, 200, 0, framed, nullptr);
  }
  Dispatch();
  EXPECT_TRUE(Record().HeardCommand(WM_COMMAND, 41));
  DestroyMenu(context);
}

}  // namespace
