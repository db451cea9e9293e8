/*
 * Drives window and icon objects through broker messages and simulated mouse and keyboard input,
 * and checks layout, selection, scrolling, alarm colours, lifetime and archiving. A test makes its
 * objects, drops them into windows at the next free grid cell and opens a real window where input
 * or painting is needed. Part of the work is posted, so Pump or DispatchPosts has to run between
 * such an action and the check of its effect. Object gives a direct pointer for looking at state
 * behind the messages. A test ends by destroying its outermost window, which takes along the
 * children shown nowhere else.
 */
#include "window_fixture.h"

namespace window_test {
namespace {

using namespace om::window;

// Grid cells are 64 wide and 50 high, six to a row, with a margin of 2. Index 5 therefore starts
// at 64 * 5 + 2 = 322, and index 6 wraps to left 2, top 52.
TEST_F(WindowTest, IconsTakeTheGridCellsInOrderAndArrangeInRows) {
  EXPECT_EQ(QVWindow::GridCell(6).left, 2);
  EXPECT_EQ(QVWindow::GridCell(6).top, 52) << "the 7th icon starts the second row";
  EXPECT_EQ(QVWindow::GridCell(5).left, 64 * 5 + 2);
  const DWORD w = Make(windows);
  std::vector<DWORD> kids;
  for (int i = 0; i < 9; ++i) {
    kids.push_back(Make(icons));
    ASSERT_TRUE(DropAtNextCell(w, kids.back()));
  }
  RECT r{};
  GSend(0, kids[6], OM_GET_ICON_RECT, w, reinterpret_cast<LPARAM>(&r));
  EXPECT_EQ(r.left, 2);
  EXPECT_EQ(r.top, 52);
  EXPECT_EQ(r.right - r.left, 32);
  EXPECT_EQ(r.bottom - r.top, 48) << "the icon and a line of its name";

  // Arranged in a window 300 wide: 40-pixel steps (32 + 8), rows 52 apart (48 + 4).
  const HWND h = Open(w);
  ASSERT_NE(h, 0);
  RECT client;
  GetClientRect(h, &client);
  EXPECT_EQ(GSend(0, w, OM_ARRANGE), 1);
  // The margin of 2 is taken off and one gap of 8 is added, since the last icon in a row needs no
  // gap after it. A client 300 wide gives 306 / 40 = 7 icons: the seventh ends at 2 + 240 + 32 =
  // 274, and an eighth would end at 314.
  const int perRow = (static_cast<int>(client.right) - 2 + 8) / 40;
  for (int i = 0; i < 9; ++i) {
    GSend(0, kids[static_cast<size_t>(i)], OM_GET_ICON_RECT, w, reinterpret_cast<LPARAM>(&r));
    EXPECT_EQ(r.left, 2 + 40 * (i % perRow)) << i;
    EXPECT_EQ(r.top, 2 + 52 * (i / perRow)) << i;
  }
  GSend(0, w, OM_DESTROY);
}

TEST_F(WindowTest, ChildrenThatCannotBeShownOrWouldMakeACycleAreRefused) {
  const DWORD outer = Make(windows), inner = Make(windows), icon = Make(icons), hidden = Make(icons);
  // Set directly in the object, before it is offered to any window.
  Object<TestIcon>(hidden)->orderKey = -1;
  EXPECT_EQ(GSend(0, outer, OM_ADD_CHILD, hidden), 0) << "order key -1: not shown";
  EXPECT_EQ(GSend(0, outer, OM_ADD_CHILD, outer), 0) << "not into itself";
  ASSERT_TRUE(DropAtNextCell(outer, inner));
  ASSERT_TRUE(DropAtNextCell(inner, icon));
  EXPECT_EQ(GSend(0, outer, OM_ADD_CHILD, inner), 0) << "a child once";
  EXPECT_EQ(GSend(0, inner, OM_ADD_CHILD, outer), 0) << "not into one of its own children";
  // The icon lies two levels down, so both questions have to look through the inner window, one
  // from below and one from above.
  EXPECT_EQ(GSend(0, icon, OM_IS_SHOWN_BELOW, outer), 1);
  EXPECT_EQ(GSend(0, outer, OM_CONTAINS, icon), 1);
  // Only direct children count: the inner window is one, the icon inside it is not, and the
  // refused calls have added nothing.
  EXPECT_EQ(GSend(0, outer, OM_COUNT_CHILDREN), 1);
  // It was never taken in, so destroying the outer window would not remove it.
  GSend(0, hidden, OM_DESTROY);
  GSend(0, outer, OM_DESTROY);
}

TEST_F(WindowTest, AClickSelectsAnIconAndADoubleClickOpensIt) {
  const DWORD w = Make(windows), a = Make(icons), b = Make(icons);
  ASSERT_TRUE(DropAtNextCell(w, a));
  ASSERT_TRUE(DropAtNextCell(w, b));
  const HWND h = Open(w);
  // Drops the messages that creating, placing and opening have caused, so the lists below hold
  // only what the clicks bring.
  Heard().clear();
  Click(h, 64 + 2 + 10, 2 + 10);  // on b
  EXPECT_EQ(GSend(0, w, OM_GET_CURRENT), b);
  EXPECT_EQ(HeardBy(b), (std::vector<WORD>{om::icon::OM_SELECTED}));
  Click(h, 2 + 10, 2 + 10);  // on a
  EXPECT_EQ(GSend(0, w, OM_GET_CURRENT), a);
  EXPECT_EQ(HeardBy(b), (std::vector<WORD>{om::icon::OM_SELECTED, om::icon::OM_DESELECTED}));
  Click(h, 250, 150);  // on nothing: the selection stays
  EXPECT_EQ(GSend(0, w, OM_GET_CURRENT), a);
  Heard().clear();
  const POINT p = Screen(h, 12, 12);
  session.MouseButton(WM_LBUTTONDBLCLK, p.x, p.y);
  session.MouseButton(WM_LBUTTONUP, p.x, p.y);
  Pump();
  // The icon was already the current one, so the double click brings the open message alone and no
  // new selection.
  EXPECT_EQ(HeardBy(a), (std::vector<WORD>{OM_OPEN}));
  EXPECT_EQ(GSend(0, a, OM_SET_MARK, w, 1), 1);
  Heard().clear();
  session.MouseButton(WM_LBUTTONDBLCLK, p.x, p.y);
  Pump();
  EXPECT_TRUE(HeardBy(a).empty()) << "a marked icon does not open";
  GSend(0, w, OM_DESTROY);
}

TEST_F(WindowTest, LinesAndPagesScrollWithinTheContent) {
  const DWORD w = Make(windows);
  for (int i = 0; i < 60; ++i) ASSERT_TRUE(DropAtNextCell(w, Make(icons)));  // ten rows of six
  const HWND h = Open(w);
  RECT client, content;
  GetClientRect(h, &client);
  GSend(0, w, OM_GET_CONTENT, reinterpret_cast<LPARAM>(&content));
  // The tenth row starts at 50 * 9 + 2 = 452 and its icons are 48 high, so the content ends at
  // 500.
  EXPECT_EQ(content.bottom, 50 * 9 + 2 + 48);
  // The furthest scroll position is the one at which the content's last pixel row meets the
  // client's lower edge.
  const int range = static_cast<int>(content.bottom - client.bottom);
  ASSERT_GT(range, 0);
  POINT at{};
  auto origin = [&] {
    GSend(0, w, OM_GET_SCROLL, reinterpret_cast<LPARAM>(&at));
    return at.y;
  };
  // Keys go to the window that has the focus, so without this the scrolling keys would not reach
  // it.
  SetFocus(h);
  auto key = [&](int vk, bool control = false) {
    // Control is held around the whole key press, so it is still down when the key is handled.
    if (control) session.KeyDown(VK_CONTROL);
    session.KeyDown(vk);
    session.KeyUp(vk);
    if (control) session.KeyUp(VK_CONTROL);
    Pump();
  };
  key(VK_DOWN);
  EXPECT_EQ(origin(), 10) << "a line is 10 pixels";
  key(VK_NEXT);
  EXPECT_EQ(origin(), 10 + static_cast<int>(client.bottom) / 2) << "a page is half the client";
  key(VK_NEXT, true);
  EXPECT_EQ(origin(), range) << "Control+Page Down goes to the end";
  key(VK_DOWN);
  EXPECT_EQ(origin(), range) << "never past the range";
  key(VK_PRIOR, true);
  EXPECT_EQ(origin(), 0);
  // The thumb's position travels in the low word of the last parameter. It is absolute: 37 is no
  // multiple of the 10-pixel line and still has to be kept exactly.
  SendMessage(h, WM_VSCROLL, SB_THUMBPOSITION, MAKELONG(37, 0));
  EXPECT_EQ(origin(), 37);
  // A click at the same client point now lands on an icon a row further down.
  RECT r{};
  const DWORD second = static_cast<DWORD>(GSend(0, w, OM_GET_CHILD_AT, 6));
  GSend(0, second, OM_GET_ICON_RECT, w, reinterpret_cast<LPARAM>(&r));
  // Icon rectangles are in content coordinates, so the scroll offset is subtracted. The icon's top
  // is 52, which puts the click at y = 52 - 37 + 5 = 20; unscrolled, that point would lie on the
  // first row.
  Click(h, r.left + 5, r.top - 37 + 5);
  EXPECT_EQ(GSend(0, w, OM_GET_CURRENT), second);
  GSend(0, w, OM_DESTROY);
}

TEST_F(WindowTest, AlarmCountsGoUpTheWindowsAndColourTheIcon) {
  const DWORD w = Make(windows), icon = Make(icons);
  ASSERT_TRUE(DropAtNextCell(w, icon));
  // Raising a count needs the severity colours, which exist only while there is a trap manager.
  const DWORD trapManager = Make(trapManagers);
  auto* i = Object<TestIcon>(icon);
  // Two alarms of severity 3 and one of severity 1 go in, then one of severity 3 is taken out,
  // which leaves one of each.
  EXPECT_EQ(GSend(0, icon, om::alarm::OM_SET_ALARM_SEVERITY, 3, 2), 1);
  EXPECT_EQ(GSend(0, icon, om::alarm::OM_SET_ALARM_SEVERITY, 1, 1), 1);
  EXPECT_EQ(GSend(0, icon, OM_REMOVE_ALARM, 3, 1), 1);
  EXPECT_EQ(i->HighestSeverity(), 3);
  EXPECT_EQ(GSend(0, icon, OM_GET_SEVERITY_COUNT, 3), 1);
  // The window learns of its icon's counts by post, so its own total is right only after this.
  hubx::DispatchPosts();
  EXPECT_EQ(Object<TestWindow>(w)->HighestSeverity(), 3) << "the window adds the counts up";
  EXPECT_EQ(GSend(0, w, OM_GET_SEVERITY_COUNT, 3), 1);
  EXPECT_EQ(GSend(0, icon, OM_REMOVE_ALARM, 3, 1), 1);
  EXPECT_EQ(i->HighestSeverity(), 1) << "the next lower active severity";
  // A severity above the highest active one is answered with -1 and not with a count of 0.
  EXPECT_EQ(GSend(0, icon, OM_GET_SEVERITY_COUNT, 3), -1) << "above the highest";
  EXPECT_EQ(GSend(0, icon, OM_GET_HIGHEST_SEVERITY), 1);

  // The icon's background takes the highest severity's colour (1: yellow).
  const HWND h = Open(w);
  Pump();
  HDC dc = GetDC(h);
  // The icon's corner is at 2, 2, so this pixel is one inside it, on the background.
  EXPECT_EQ(GetPixel(dc, 2 + 1, 2 + 1), RGB(255, 255, 0));
  ReleaseDC(h, dc);
  GSend(0, icon, OM_CLEAR_ALARMS);
  EXPECT_EQ(i->HighestSeverity(), -1);
  Pump();
  dc = GetDC(h);
  EXPECT_EQ(GetPixel(dc, 2 + 1, 2 + 1), GetSysColor(COLOR_WINDOW));
  ReleaseDC(h, dc);
  hubx::DispatchPosts();
  EXPECT_EQ(Object<TestWindow>(w)->HighestSeverity(), -1);

  // Without a trap manager there are no colours: the count is refused with a warning.
  GSend(0, trapManager, OM_DESTROY);
  // The replacement answers the warning at once; a real box would wait for a user. It is removed
  // again right after the call.
  qv::SetMessageBoxProc([](HWND, LPCSTR, LPCSTR, UINT) { return IDOK; });
  EXPECT_EQ(GSend(0, icon, om::alarm::OM_SET_ALARM_SEVERITY, 2, 1), 0);
  qv::SetMessageBoxProc(nullptr);
  EXPECT_EQ(i->HighestSeverity(), -1);
  GSend(0, w, OM_DESTROY);
}

TEST_F(WindowTest, DestroyingAWindowTakesWhatIsShownOnlyBelowIt) {
  const DWORD outer = Make(windows), inner = Make(windows), only = Make(icons), shared = Make(icons);
  const DWORD other = Make(windows);
  ASSERT_TRUE(DropAtNextCell(outer, inner));
  ASSERT_TRUE(DropAtNextCell(inner, only));
  ASSERT_TRUE(DropAtNextCell(inner, shared));
  ASSERT_TRUE(DropAtNextCell(other, shared));
  // Both windows are open, so the destruction also has to deal with live window handles.
  Open(outer);
  Open(inner);
  EXPECT_EQ(GSend(0, outer, OM_DESTROY), 1);
  Pump();
  for (DWORD gone : {outer, inner, only}) EXPECT_FALSE(hubx::IdInUse(gone)) << gone;
  ASSERT_TRUE(hubx::IdInUse(shared)) << "shown in another window too";
  // The placement in the destroyed inner window is gone from the icon's list, and the one in the
  // other window is left.
  EXPECT_EQ(GSend(0, shared, OM_COUNT_WINDOWS), 1);
  EXPECT_EQ(GSend(0, shared, OM_GET_WINDOW_AT, 0), other);
  GSend(0, other, OM_DESTROY);
}

TEST_F(WindowTest, ACyclicGraphOfWindowsIsStoredOnceAndComesBackWhole) {
  const DWORD outer = Make(windows), inner = Make(windows), shared = Make(icons);
  GSend(0, outer, OM_SET_NAME, reinterpret_cast<LPARAM>("Site"));
  GSend(0, inner, OM_SET_NAME, reinterpret_cast<LPARAM>("Floor 2"));
  GSend(0, shared, OM_SET_NAME, reinterpret_cast<LPARAM>("Router"));
  ASSERT_TRUE(DropAtNextCell(outer, inner));
  ASSERT_TRUE(DropAtNextCell(outer, shared));
  ASSERT_TRUE(DropAtNextCell(inner, shared));
  // The move concerns the placement in the inner window only. The position 120, 70 lies off the
  // grid, so it cannot come back by accident of a fresh placement.
  POINT moved{120, 70};
  GSend(0, shared, OM_MOVE_ICON, inner, reinterpret_cast<LPARAM>(&moved));
  void* block = Save(outer);
  ASSERT_NE(block, nullptr);
  GSend(0, outer, OM_DESTROY);
  Pump();
  // The counted host objects are all that is left, so the objects found after the restore must
  // have been built from the block.
  EXPECT_EQ(hubx::GetReport().registeredObjects, 5u) << "the host object, help, map, drag agent and navigator stay";

  const DWORD site = Restore(block);
  GLOBALFREEPOINTER(block);
  ASSERT_TRUE(IsValidObjectId(site));
  auto* s = Object<TestWindow>(site);
  EXPECT_EQ(s->Name(), "Site");
  ASSERT_EQ(s->Children().size(), 2u);
  const DWORD floor = s->Children()[0].id, router = s->Children()[1].id;
  auto* f = Object<TestWindow>(floor);
  EXPECT_EQ(f->Name(), "Floor 2");
  ASSERT_EQ(f->Children().size(), 1u);
  // The icon was reachable by two paths when saved; equal ids show that it was not made twice.
  EXPECT_EQ(f->Children()[0].id, router) << "the shared icon is one object";
  auto* r = Object<TestIcon>(router);
  EXPECT_EQ(r->Name(), "Router");
  ASSERT_EQ(r->Placements().size(), 2u);
  ASSERT_NE(r->PlacementIn(floor), nullptr);
  EXPECT_EQ(r->PlacementIn(floor)->position.x, 120);
  EXPECT_EQ(r->PlacementIn(floor)->position.y, 70);
  ASSERT_NE(f->PlacementIn(site), nullptr) << "the window knows where it is shown";
  EXPECT_EQ(GSend(0, site, OM_DESTROY), 1);
  Pump();
}

TEST_F(WindowTest, AnIconDraggedMovesInItsWindowOrIntoAnother) {
  const DWORD from = Make(windows), to = Make(windows), icon = Make(icons);
  ASSERT_TRUE(DropAtNextCell(from, icon));
  const HWND a = Open(from);
  const HWND b = Open(to);
  // The windows lie side by side, from 330 and from 10 to 310, so neither covers a point that the
  // drags use.
  SetWindowPos(b, 0, 330, 10, 280, 200, SWP_NOZORDER);
  SetWindowPos(a, 0, 10, 10, 300, 200, SWP_NOZORDER);
  Pump();
  auto drag = [&](HWND window, POINT fromPoint, HWND target, POINT toPoint) {
    const POINT p = Screen(window, fromPoint.x, fromPoint.y), q = Screen(target, toPoint.x, toPoint.y);
    session.MouseMove(p.x, p.y);
    session.MouseButton(WM_LBUTTONDOWN, p.x, p.y);
    Pump();
    // A stop halfway makes the drag a series of moves, as a real mouse would give.
    session.MouseMove((p.x + q.x) / 2, (p.y + q.y) / 2);
    session.MouseMove(q.x, q.y);
    session.MouseButton(WM_LBUTTONUP, q.x, q.y);
    Pump();
  };
  // The icon is gripped 10 pixels inside its corner at 2, 2. That offset is kept, so dropping at
  // 112, 72 puts the corner at 102, 62.
  drag(a, POINT{12, 12}, a, POINT{112, 72});
  RECT r{};
  GSend(0, icon, OM_GET_ICON_RECT, from, reinterpret_cast<LPARAM>(&r));
  EXPECT_EQ(r.left, 102) << "moved by the drag, the grip kept";
  EXPECT_EQ(r.top, 62);
  // The same spot of the icon is now at 112, 72, so a drop at 50, 40 gives 40, 30 in the other
  // window.
  drag(a, POINT{112, 72}, b, POINT{50, 40});
  EXPECT_EQ(GSend(0, to, OM_IS_CHILD, icon), 1) << "dropped into the other window";
  EXPECT_EQ(GSend(0, from, OM_IS_CHILD, icon), 0) << "and taken out of the first";
  GSend(0, icon, OM_GET_ICON_RECT, to, reinterpret_cast<LPARAM>(&r));
  EXPECT_EQ(r.left, 40);
  EXPECT_EQ(r.top, 30);
  // Shown in the first, the second goes with it.
  ASSERT_TRUE(DropAtNextCell(from, to));
  GSend(0, from, OM_DESTROY);
}

TEST_F(WindowTest, CloseAsksTheObjectAndTheHostAndTheObjectGoes) {
  const DWORD w = Make(windows);
  const HWND h = Open(w);
  ASSERT_NE(h, 0);
  EXPECT_EQ(hostobjects::HwndMapObject(h), w) << "the hook bound the window";
  SendMessage(h, WM_CLOSE, 0, 0);
  Pump();
  EXPECT_FALSE(IsWindow(h));
  // This window was shown nowhere as an icon, so closing it also ends its object.
  EXPECT_FALSE(hubx::IdInUse(w));

  // A window shown as an icon only closes its window; its object stays with its place.
  const DWORD outer = Make(windows), shown = Make(windows);
  ASSERT_TRUE(DropAtNextCell(outer, shown));
  const HWND s = Open(shown);
  SendMessage(s, WM_CLOSE, 0, 0);
  Pump();
  EXPECT_FALSE(IsWindow(s));
  EXPECT_TRUE(hubx::IdInUse(shown));
  GSend(0, outer, OM_DESTROY);
}

}  // namespace
}  // namespace window_test
