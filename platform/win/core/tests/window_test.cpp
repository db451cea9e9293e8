/*
 * Checks the window side of the USER API: creation and destruction, Z-order and parentage,
 * subclassing, window data, show states, coordinates, update regions, focus and capture. The tests
 * make windows of the class "Recorder", whose procedure logs the messages it gets and lets a test
 * answer them through Handler(). A test acts through API calls, then compares the log or the state
 * read back with what Windows would give. The painting tests first validate their windows or drain
 * the queue, since a new visible window already has an update pending. The subclassing procedures
 * share file-level pointers that their test must set before any message reaches them.
 */
#include <cstring>
#include <functional>

#include "session_fixture.h"

namespace {

using namespace testing_session;

class WindowTest : public SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    // The 8 is the number of extra bytes per window, room for two longs at offsets 0 and 4; the
    // window data test relies on that limit.
    RegisterRecorder("Recorder", 8);
  }
  // Windows are hidden unless the style says WS_VISIBLE. The id travels in the menu argument,
  // which for a child window is its control id.
  HWND Make(const char* title, DWORD style = WS_OVERLAPPED, HWND parent = 0, int id = 0) {
    return CreateWindow("Recorder", title, style, 10, 20, 200, 100, parent, static_cast<HMENU>(id), 0, nullptr);
  }
};

TEST_F(WindowTest, CreationSendsItsMessagesInWindowsOrder) {
  HWND h = Make("top", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  ASSERT_TRUE(h);
  // Just the listed messages are compared, so others may come between them. WM_SHOWWINDOW is among
  // them because the style has WS_VISIBLE.
  EXPECT_EQ(MessagesOf(h, {WM_GETMINMAXINFO, WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE, WM_MOVE,
                           WM_SHOWWINDOW}),
            (std::vector<UINT>{WM_GETMINMAXINFO, WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE, WM_MOVE,
                               WM_SHOWWINDOW}));
  EXPECT_EQ(GetActiveWindow(), h);
  EXPECT_EQ(GetFocus(), h);
  char title[8];
  // The count leaves out the terminating null.
  EXPECT_EQ(GetWindowText(h, title, sizeof title), 3);
  EXPECT_STREQ(title, "top");
  HWND child = Make("c", WS_CHILD, h, 55);
  // The parent is told after the child's own creation messages, so the notice is the last entry in
  // the log.
  const Seen& notify = Log().back();
  EXPECT_EQ(notify.msg, WM_PARENTNOTIFY + 0u);
  EXPECT_EQ(notify.wParam, WM_CREATE);
  EXPECT_EQ(LOWORD(notify.lParam), child) << "Win16 packing: the child in the low word";
  EXPECT_EQ(HIWORD(notify.lParam), 55);
}

TEST_F(WindowTest, DestroyGoesParentFirstThenNcDestroyChildrenFirst) {
  // The tree is p with the children c1 and c2, and g below c1.
  HWND p = Make("p");
  HWND c1 = Make("c1", WS_CHILD, p, 1);
  HWND g = Make("g", WS_CHILD, c1, 2);
  HWND c2 = Make("c2", WS_CHILD, p, 3);
  Log().clear();
  EXPECT_TRUE(DestroyWindow(p));
  std::vector<std::pair<HWND, UINT>> got;
  for (const auto& s : Log())
    if (s.msg == WM_DESTROY || s.msg == WM_NCDESTROY) got.emplace_back(s.hwnd, s.msg);
  // WM_DESTROY visits a window before its children (p, c1, g, c2), so a parent can still reach
  // them. WM_NCDESTROY visits it after them (g, c1, c2, p).
  EXPECT_EQ(got, (std::vector<std::pair<HWND, UINT>>{{p, WM_DESTROY}, {c1, WM_DESTROY}, {g, WM_DESTROY},
                                                     {c2, WM_DESTROY}, {g, WM_NCDESTROY}, {c1, WM_NCDESTROY},
                                                     {c2, WM_NCDESTROY}, {p, WM_NCDESTROY}}));
  for (HWND h : {p, c1, g, c2}) EXPECT_FALSE(IsWindow(h));
  EXPECT_FALSE(DestroyWindow(p));
  // The second DestroyWindow fails and is reported too; this is the text it must leave.
  expectedReport = "window " + std::to_string(p) + " freed twice\n";
}

TEST_F(WindowTest, ACreateAnsweringMinusOneFails) {
  // The -1 counts for WM_CREATE alone. Other messages stay unhandled, so creation gets past
  // WM_NCCREATE and is refused at the later step.
  Handler() = [](HWND, UINT m, WPARAM, LPARAM, bool* handled) -> LRESULT {
    *handled = m == WM_CREATE;
    return -1;
  };
  EXPECT_EQ(Make("refused"), 0);
  EXPECT_TRUE(session.LeakReport().size() == 1) << "only the class is left";
}

TEST_F(WindowTest, RelationsZOrderSearchAndEnumeration) {
  HWND p = Make("Parent");
  HWND a = Make("a", WS_CHILD, p, 1), b = Make("b", WS_CHILD, p, 2), c = Make("c", WS_CHILD, p, 3);
  HWND gc = Make("gc", WS_CHILD, b, 4);
  // The owner asked for is a, a child. Ownership moves up to a's top-level window, which is p.
  HWND popup = Make("popup", WS_POPUP, a);
  EXPECT_EQ(GetWindow(p, GW_CHILD), a) << "the first created child is on top";
  EXPECT_EQ(GetWindow(a, GW_HWNDNEXT), b);
  EXPECT_EQ(GetWindow(c, GW_HWNDPREV), b);
  // The children were in the order a, b, c from the top; now they are c, a, b.
  SetWindowPos(c, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  EXPECT_EQ(GetWindow(p, GW_CHILD), c);
  EXPECT_EQ(GetWindow(p, GW_CHILD) && GetWindow(c, GW_HWNDLAST) == b, true);
  EXPECT_TRUE(IsChild(p, gc));
  EXPECT_FALSE(IsChild(gc, p));
  EXPECT_EQ(GetParent(gc), b);
  EXPECT_EQ(GetParent(popup), p) << "a popup's parent is the top-level owner";
  EXPECT_EQ(GetWindow(popup, GW_OWNER), p);
  EXPECT_EQ(GetDlgItem(p, 2), b);
  EXPECT_EQ(GetDlgCtrlID(c), 3);
  // Class names and titles are compared without regard to case, and a null class name matches
  // every class.
  EXPECT_EQ(FindWindow("recorder", "PARENT"), p);
  EXPECT_EQ(FindWindow(nullptr, "popup"), popup);
  EXPECT_EQ(FindWindow("Recorder", "gc"), 0) << "only top-level windows are found";
  std::vector<HWND> seen;
  EnumChildWindows(p, [](HWND h, LPARAM l) -> BOOL {
    // The callback is a plain function pointer and cannot capture, so the vector's address travels
    // in the LPARAM.
    reinterpret_cast<std::vector<HWND>*>(l)->push_back(h);
    return TRUE;
  }, reinterpret_cast<LPARAM>(&seen));
  // Children come in Z-order, and a window's own children follow straight after it: gc comes after
  // b.
  EXPECT_EQ(seen, (std::vector<HWND>{c, a, b, gc}));
  int count = 0;
  // The first call raises count to 1, and 1 < 1 is FALSE, so the second top-level window is never
  // visited.
  EnumWindows([](HWND, LPARAM l) -> BOOL { return ++*reinterpret_cast<int*>(l) < 1; }, reinterpret_cast<LPARAM>(&count));
  EXPECT_EQ(count, 1) << "enumeration stops on FALSE";
  HWND q = Make("q");
  // SetParent returns the parent the window had before. b had no other child, so it is left with
  // none.
  EXPECT_EQ(SetParent(gc, q), b);
  EXPECT_TRUE(IsChild(q, gc));
  EXPECT_EQ(GetWindow(b, GW_CHILD), 0);
}

// Window procedures carry no data of their own, so the trail and the next links of the chain live
// here. trail points at a local of the subclassing test and is valid only while that runs.
std::vector<char>* trail;
WNDPROC original, middle;
// Notes its letter before passing the message on, so the trail shows the order in which the
// procedures are entered.
LRESULT CALLBACK Outer(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == WM_USER) trail->push_back('C');
  return CallWindowProc(middle, h, m, w, l);
}
LRESULT CALLBACK Middle(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == WM_USER) trail->push_back('B');
  // The 10 is added for WM_USER alone. Changing the result of other messages would change what the
  // system makes of them.
  return CallWindowProc(original, h, m, w, l) + (m == WM_USER ? 10 : 0);
}

TEST_F(WindowTest, SubclassingChainsThroughGwlWndproc) {
  std::vector<char> calls;
  trail = &calls;
  HWND h = Make("s");
  Handler() = [&](HWND, UINT m, WPARAM, LPARAM, bool* handled) -> LRESULT {
    if (m == WM_USER) calls.push_back('A');
    *handled = m == WM_USER;
    return 1;
  };
  // SetWindowLong returns the procedure it replaces, and that becomes the next link: Outer calls
  // Middle, Middle calls RecorderProc.
  original = reinterpret_cast<WNDPROC>(SetWindowLong(h, GWL_WNDPROC, reinterpret_cast<intptr_t>(Middle)));
  EXPECT_EQ(original, RecorderProc);
  middle = reinterpret_cast<WNDPROC>(SetWindowLong(h, GWL_WNDPROC, reinterpret_cast<intptr_t>(Outer)));
  EXPECT_EQ(middle, Middle);
  // The handler answers 1 and Middle adds 10 on the way back, while Outer passes the 11 on
  // unchanged.
  EXPECT_EQ(SendMessage(h, WM_USER, 0, 0), 11);
  // A posted message must go through the same chain when it is dispatched, which adds the second
  // C, B, A.
  PostMessage(h, WM_USER, 0, 0);
  MSG m;
  GetMessage(&m, 0, 0, 0);
  DispatchMessage(&m);
  EXPECT_EQ(calls, (std::vector<char>{'C', 'B', 'A', 'C', 'B', 'A'}));
  // Putting the first procedure back takes both subclasses off at once.
  SetWindowLong(h, GWL_WNDPROC, reinterpret_cast<intptr_t>(original));
  calls.clear();
  SendMessage(h, WM_USER, 0, 0);
  EXPECT_EQ(calls, std::vector<char>{'A'});
  EXPECT_EQ(GetClassLong(h, GCL_WNDPROC), reinterpret_cast<intptr_t>(RecorderProc)) << "the class keeps its own";
}

TEST_F(WindowTest, WindowWordsLongsPropertiesAndStyle) {
  HWND h = Make("d");
  int object = 0;
  // The value is as wide as a pointer, so on a 64-bit host it must come back whole and not cut to
  // 32 bits.
  SetWindowLong(h, 0, reinterpret_cast<intptr_t>(&object));
  EXPECT_EQ(GetWindowLong(h, 0), reinterpret_cast<intptr_t>(&object)) << "a pointer survives";
  SetWindowWord(h, 0, 0x1234);
  // If the low 32 bits of the address were 0x5566ABCD, the word write would leave 0x55661234.
  auto low = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(&object));
  EXPECT_EQ(GetWindowLong(h, 0), static_cast<int32_t>((low & 0xFFFF0000u) | 0x1234))
      << "a word overwrites the long's low half, and the long is 32 bits again";
  // Offset 4 is the last place where a long fits in the 8 extra bytes. One at 6 would end at byte
  // 10 and one at 8 starts past the end, so both answer 0.
  SetWindowLong(h, 4, -2);
  EXPECT_EQ(GetWindowLong(h, 4), -2);
  EXPECT_EQ(GetWindowLong(h, 6), 0) << "past the extra bytes";
  EXPECT_EQ(SetWindowLong(h, 8, 1), 0);
  // The old style is read and kept, so just the disabled bit changes. The enabled state follows
  // the style.
  SetWindowLong(h, GWL_STYLE, GetWindowLong(h, GWL_STYLE) | WS_DISABLED);
  EXPECT_FALSE(IsWindowEnabled(h));
  // String keys ignore case, as "OWNER" and "owner" show below. Atom keys stand apart from them,
  // and RemoveProp hands back the value it removes.
  EXPECT_TRUE(SetProp(h, "Owner", 77));
  EXPECT_TRUE(SetProp(h, MAKEINTATOM(9), 78));
  EXPECT_EQ(GetProp(h, "OWNER"), 77);
  EXPECT_EQ(GetProp(h, MAKEINTATOM(9)), 78);
  EXPECT_EQ(RemoveProp(h, "owner"), 77);
  EXPECT_EQ(GetProp(h, "Owner"), 0);
  SetWindowText(h, "a longer title");
  // Room for five characters and the null, so the title is cut. GetWindowTextLength still gives
  // the full 14.
  char small[6];
  EXPECT_EQ(GetWindowText(h, small, sizeof small), 5);
  EXPECT_STREQ(small, "a lon");
  EXPECT_EQ(GetWindowTextLength(h), 14);
  RemoveProp(h, MAKEINTATOM(9));
}

TEST_F(WindowTest, ShowStatesMinimiseMaximiseAndARefusedOpen) {
  HWND h = Make("m", WS_OVERLAPPEDWINDOW);
  RECT normal;
  GetWindowRect(h, &normal);
  // ShowWindow returns whether the window was visible before, not whether the call worked. This
  // one was made hidden, hence FALSE.
  EXPECT_FALSE(ShowWindow(h, SW_SHOWMINIMIZED));
  EXPECT_TRUE(IsIconic(h));
  EXPECT_TRUE(IsWindowVisible(h));
  EXPECT_EQ(Log().back().msg == WM_SIZE || !MessagesOf(h, {WM_SIZE}).empty(), true);
  bool sawMinimised = false;
  for (const auto& s : Log())
    if (s.hwnd == h && s.msg == WM_SIZE && s.wParam == SIZE_MINIMIZED) sawMinimised = true;
  EXPECT_TRUE(sawMinimised);
  // Answering 0 to WM_QUERYOPEN keeps an icon closed. With the handler gone the default answer
  // lets the same SW_RESTORE through.
  Handler() = [](HWND, UINT m, WPARAM, LPARAM, bool* handled) -> LRESULT {
    *handled = m == WM_QUERYOPEN;
    return 0;
  };
  ShowWindow(h, SW_RESTORE);
  EXPECT_TRUE(IsIconic(h)) << "the icon refused to open";
  Handler() = nullptr;
  ShowWindow(h, SW_RESTORE);
  EXPECT_FALSE(IsIconic(h));
  RECT r;
  GetWindowRect(h, &r);
  // The frame saved before minimising is the one restored.
  EXPECT_TRUE(EqualRect(&r, &normal));
  ShowWindow(h, SW_SHOWMAXIMIZED);
  EXPECT_TRUE(IsZoomed(h));
  RECT client;
  GetClientRect(h, &client);
  EXPECT_EQ(client.right, 1024);
  ShowWindow(h, SW_HIDE);
  EXPECT_FALSE(IsWindowVisible(h));
}

TEST_F(WindowTest, AWindowMadeAsAnIconOpensToTheFrameItWasMadeWith) {
  HWND parent = Make("p", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  // This icon takes the first icon place in the parent, so the next one shows whether places are
  // shared out.
  HWND before = Make("first icon", WS_CHILD | WS_VISIBLE | WS_CAPTION | WS_MINIMIZE, parent, 1);
  // The position and size given here are not used for the icon; they are kept as the frame for a
  // later restore.
  HWND h = CreateWindow("Recorder", "icon", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW | WS_MINIMIZE, 30, 40, 300,
                        200, parent, static_cast<HMENU>(2), 0, nullptr);
  ASSERT_TRUE(h);
  EXPECT_TRUE(IsIconic(h));
  RECT icon, first;
  GetWindowRect(h, &icon);
  GetWindowRect(before, &first);
  EXPECT_EQ(icon.right - icon.left, GetSystemMetrics(SM_CXICON)) << "an icon's size, not the frame's";
  EXPECT_EQ(icon.bottom - icon.top, GetSystemMetrics(SM_CYICON));
  EXPECT_EQ(icon.left - first.left, 64) << "beside the icon made before it, not over it";
  ShowWindow(h, SW_RESTORE);
  EXPECT_FALSE(IsIconic(h));
  RECT open;
  GetWindowRect(h, &open);
  // GetWindowRect answers in screen coordinates, but a child's position was given in its parent's
  // client area, so the corner is mapped back before comparing.
  POINT corner{open.left, open.top};
  ScreenToClient(parent, &corner);
  EXPECT_EQ(corner.x, 30);
  EXPECT_EQ(corner.y, 40);
  EXPECT_EQ(open.right - open.left, 300);
  EXPECT_EQ(open.bottom - open.top, 200);
}

TEST_F(WindowTest, CoordinatesMapThroughFramesAndParents) {
  HWND p = CreateWindow("Recorder", "p", WS_OVERLAPPED | WS_CAPTION, 100, 50, 300, 200, 0, 0, 0, nullptr);
  HWND c = CreateWindow("Recorder", "c", WS_CHILD | WS_BORDER, 10, 20, 50, 40, p, 0, 0, nullptr);
  RECT pc;
  GetClientRect(p, &pc);
  int frame = GetSystemMetrics(SM_CXBORDER);
  // The caption takes one pixel less than the metric. With a border of 1 and a metric of 20, p's
  // client height would be 200 - 2 - 19 = 179.
  int caption = GetSystemMetrics(SM_CYCAPTION) - 1;
  EXPECT_EQ(pc.right, 300 - 2 * frame);
  EXPECT_EQ(pc.bottom, 200 - 2 * frame - caption);
  POINT pt{0, 0};
  ClientToScreen(c, &pt);
  // p's left edge, p's border, c's offset in p, then c's own border: 112 when the border is 1.
  EXPECT_EQ(pt.x, 100 + frame + 10 + 1);
  EXPECT_EQ(pt.y, 50 + frame + caption + 20 + 1);
  ScreenToClient(c, &pt);
  EXPECT_EQ(pt.x, 0);
  POINT q{5, 5};
  MapWindowPoints(c, p, &q, 1);
  // 5 + 10 + 1: the point, c's offset and c's border. p's frame plays no part, as both ends of the
  // mapping are client areas.
  EXPECT_EQ(q.x, 16);
  RECT wr;
  GetWindowRect(c, &wr);
  EXPECT_EQ(wr.left, 100 + frame + 10);
  EXPECT_EQ(WindowFromPoint(POINT{wr.left + 2, wr.top + 2}), 0) << "hidden windows are not hit";
  ShowWindow(p, SW_SHOW);
  ShowWindow(c, SW_SHOW);
  EXPECT_EQ(WindowFromPoint(POINT{wr.left + 2, wr.top + 2}), c);
  MoveWindow(c, 0, 0, 80, 60, TRUE);
  EXPECT_EQ(Log().back().msg, WM_SIZE + 0u);
  // WM_SIZE carries the client width in its low word: 80 less a border of 1 on either side.
  EXPECT_EQ(LOWORD(Log().back().lParam), 78);
}

TEST_F(WindowTest, TheUpdateIsARegionThatValidationCutsHolesIn) {
  HWND h = Make("region", WS_OVERLAPPED | WS_VISIBLE);
  RECT u;
  ValidateRect(h, nullptr);
  // A 40 by 40 square with a 20 by 20 hole. GetUpdateRect gives the bounding box, so the hole does
  // not show in it.
  RECT whole{0, 0, 40, 40}, middle{10, 10, 30, 30};
  InvalidateRect(h, &whole, FALSE);
  ValidateRect(h, &middle);
  ASSERT_TRUE(GetUpdateRect(h, &u, FALSE));
  EXPECT_TRUE(EqualRect(&u, &whole)) << "a frame is left round the hole";
  // Validating the frame piece by piece empties the region only with the last piece.
  RECT pieces[] = {{0, 0, 40, 10}, {0, 30, 40, 40}, {0, 10, 10, 30}, {30, 10, 40, 30}};
  for (const RECT& p : pieces) {
    EXPECT_TRUE(GetUpdateRect(h, &u, FALSE));
    ValidateRect(h, &p);
  }
  EXPECT_FALSE(GetUpdateRect(h, &u, FALSE));
  DestroyWindow(h);
}

TEST_F(WindowTest, TheUpdateRectsAndTheWindowsGoneReachThePaintHooks) {
  HWND top = Make("top", WS_OVERLAPPED | WS_VISIBLE);
  HWND child = Make("child", WS_CHILD | WS_VISIBLE, top);
  ValidateRect(top, nullptr);
  std::vector<RECT> rects;
  // Starts out true so that the check below proves the call wrote false. A valid window still
  // succeeds, with an empty list.
  bool erase = true;
  ASSERT_TRUE(win::GetUpdateRects(top, &rects, &erase));
  EXPECT_TRUE(rects.empty());
  EXPECT_FALSE(erase);
  RECT a{0, 0, 5, 5}, b{50, 50, 60, 60};
  InvalidateRect(top, &a, FALSE);
  InvalidateRect(top, &b, TRUE);
  ASSERT_TRUE(win::GetUpdateRects(top, &rects, &erase));
  // The rectangles stay apart here, where GetUpdateRect would give their union. One invalidation
  // that asks for erasing sets the flag for the window.
  ASSERT_EQ(rects.size(), 2u);
  EXPECT_TRUE(EqualRect(&rects[0], &a));
  EXPECT_TRUE(EqualRect(&rects[1], &b));
  EXPECT_TRUE(erase);
  // A handle that names no window makes the call fail, unlike a window with nothing to paint.
  EXPECT_FALSE(win::GetUpdateRects(0x7123, &rects, &erase));

  // Each window is reported gone after its own WM_NCDESTROY, children first.
  std::vector<std::pair<HWND, size_t>> gone;
  win::PaintHooks hooks;
  // Stores how many WM_NCDESTROY messages the window had logged when the hook ran: 1 means it ran
  // afterwards, 0 would mean too early.
  hooks.destroyed = [&](HWND h) { gone.emplace_back(h, MessagesOf(h, {WM_NCDESTROY}).size()); };
  win::SetPaintHooks(hooks);
  DestroyWindow(top);
  // The hook refers to locals of this test, so it is taken off before they go.
  win::SetPaintHooks({});
  EXPECT_EQ(gone, (std::vector<std::pair<HWND, size_t>>{{child, 1}, {top, 1}}));
}

// A parent with WS_CLIPCHILDREN never drew under its children, so what a child leaves is its to paint.
TEST_F(WindowTest, AChildLeavingAreaOfAClipChildrenParentInvalidatesIt) {
  struct Step {
    const char* what;
    std::function<void(HWND child)> act;
    std::vector<RECT> uncovered;  // in the parent's client area; the child starts at {10, 10, 30, 30}
  };
  // Worked for the first: the child spans x 10 to 30 and moves to 15 to 35, which leaves the strip
  // from 10 to 15 over its full height. Shrinking the height from 20 to 10 leaves the rows 20 to
  // 30. A move without redrawing invalidates nothing.
  const std::vector<Step> steps = {
      {"moved right by 5", [](HWND c) { MoveWindow(c, 15, 10, 20, 20, TRUE); }, {{10, 10, 15, 30}}},
      {"shrunk", [](HWND c) { SetWindowPos(c, 0, 0, 0, 20, 10, SWP_NOMOVE | SWP_NOZORDER); }, {{10, 20, 30, 30}}},
      {"hidden", [](HWND c) { ShowWindow(c, SW_HIDE); }, {{10, 10, 30, 30}}},
      {"destroyed", [](HWND c) { DestroyWindow(c); }, {{10, 10, 30, 30}}},
      {"moved without redrawing", [](HWND c) { MoveWindow(c, 50, 50, 20, 20, FALSE); }, {}},
  };
  // The second round, without the clip style, expects an empty update after the same steps.
  for (DWORD parentStyle : {DWORD{WS_CLIPCHILDREN}, DWORD{0}}) {
    for (const Step& step : steps) {
      HWND parent = Make("parent", WS_POPUP | WS_VISIBLE | parentStyle);
      HWND child = CreateWindow("Recorder", "child", WS_CHILD | WS_VISIBLE, 10, 10, 20, 20, parent, 0, 0, nullptr);
      // Drops the update that came with creation, so that what is found later comes from the step
      // alone.
      ValidateRect(parent, nullptr);
      step.act(child);
      std::vector<RECT> got;
      ASSERT_TRUE(win::GetUpdateRects(parent, &got, nullptr));
      std::vector<RECT> want = parentStyle ? step.uncovered : std::vector<RECT>{};
      ASSERT_EQ(got.size(), want.size()) << step.what << (parentStyle ? " (clip children)" : "");
      for (size_t i = 0; i < got.size(); ++i) EXPECT_TRUE(EqualRect(&got[i], &want[i])) << step.what;
      DestroyWindow(parent);
    }
  }
}

TEST_F(WindowTest, InvalidatingTheScreenInvalidatesEveryWindowChildrenToo) {
  HWND top = Make("top", WS_POPUP | WS_VISIBLE);
  HWND child = Make("child", WS_CHILD | WS_VISIBLE, top);
  HWND grandchild = Make("grandchild", WS_CHILD | WS_VISIBLE, child);
  // Made without WS_VISIBLE: a hidden window is to be invalidated as well.
  HWND other = Make("other", WS_POPUP);
  for (HWND h : {top, child, grandchild, other}) ValidateRect(h, nullptr);
  // Handle 0 and the desktop window both stand for the whole screen. The windows are validated
  // after each round, so the second cannot pass on what the first left.
  for (HWND screen : {HWND{0}, GetDesktopWindow()}) {
    InvalidateRect(screen, nullptr, TRUE);
    RECT u;
    for (HWND h : {top, child, grandchild, other}) {
      EXPECT_TRUE(GetUpdateRect(h, &u, FALSE)) << "window " << h << " after invalidating " << screen;
      ValidateRect(h, nullptr);
    }
  }
  DestroyWindow(top);
  DestroyWindow(other);
}

TEST_F(WindowTest, AWindowThatShrinksKeepsOnlyTheUpdateInsideItsClientArea) {
  HWND h = CreateWindow("Recorder", "h", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, 0, 0, 0, nullptr);
  ValidateRect(h, nullptr);
  // After the shrink to 50 by 50, corner lies wholly outside and vanishes, while left is cut from
  // a height of 100 to 50.
  RECT corner{80, 80, 100, 100}, left{0, 0, 10, 100};
  InvalidateRect(h, &corner, TRUE);
  InvalidateRect(h, &left, FALSE);
  // SWP_NOREDRAW keeps the resize from adding an update of its own, so the result is just the old
  // one, clipped.
  SetWindowPos(h, 0, 0, 0, 50, 50, SWP_NOMOVE | SWP_NOZORDER | SWP_NOREDRAW);
  RECT u, want{0, 0, 10, 50};
  ASSERT_TRUE(GetUpdateRect(h, &u, FALSE));
  EXPECT_TRUE(EqualRect(&u, &want)) << u.left << "," << u.top << "," << u.right << "," << u.bottom;
  ValidateRect(h, nullptr);
  InvalidateRect(h, &left, FALSE);
  ValidateRect(h, &left);
  InvalidateRect(h, nullptr, FALSE);
  SetWindowPos(h, 0, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOZORDER | SWP_NOREDRAW);
  EXPECT_FALSE(GetUpdateRect(h, &u, FALSE)) << "nothing is left of a window without a client area";
  MSG m;
  EXPECT_FALSE(PeekMessage(&m, h, WM_PAINT, WM_PAINT, PM_REMOVE)) << "so no WM_PAINT either";
  DestroyWindow(h);
}

TEST_F(WindowTest, ANewFrameThatMovesTheClientAreaInvalidatesIt) {
  HWND h = CreateWindow("Recorder", "h", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, 0, 0, 0, nullptr);
  ValidateRect(h, nullptr);
  RECT u;
  // The frame is worked out again but comes out the same, so the client area stays put and nothing
  // needs painting.
  SetWindowPos(h, 0, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
  EXPECT_FALSE(GetUpdateRect(h, &u, FALSE)) << "the same frame";
  // Changing the style does not move the client area by itself; the SWP_FRAMECHANGED call after it
  // applies the new frame.
  SetWindowLong(h, GWL_STYLE, GetWindowLong(h, GWL_STYLE) | WS_CAPTION);
  SetWindowPos(h, 0, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
  RECT client;
  GetClientRect(h, &client);
  ASSERT_TRUE(GetUpdateRect(h, &u, FALSE)) << "a caption moved the client area down";
  EXPECT_TRUE(EqualRect(&u, &client));
  DestroyWindow(h);
}

// A WS_CLIPSIBLINGS window (an MDI child) never drew under the siblings above it: what they uncover
// by moving, going or dropping below it is its to paint.
TEST_F(WindowTest, ASiblingUncoveringAClipSiblingsWindowInvalidatesIt) {
  struct Step {
    const char* what;
    std::function<void(HWND upper, HWND lower)> act;
    std::vector<RECT> uncovered;  // in the lower one's client area (it is at {0, 0, 40, 40}, the upper at {20, 20, 60, 60})
  };
  // The two overlap in {20, 20, 40, 40}. Moved right by 10, the upper one starts at x 30, so the
  // lower one gets back just the columns 20 to 30.
  const std::vector<Step> steps = {
      {"upper moved away", [](HWND u, HWND) { MoveWindow(u, 100, 100, 40, 40, TRUE); }, {{20, 20, 40, 40}}},
      {"upper moved right by 10", [](HWND u, HWND) { MoveWindow(u, 30, 20, 40, 40, TRUE); }, {{20, 20, 30, 40}}},
      {"upper hidden", [](HWND u, HWND) { ShowWindow(u, SW_HIDE); }, {{20, 20, 40, 40}}},
      {"upper destroyed", [](HWND u, HWND) { DestroyWindow(u); }, {{20, 20, 40, 40}}},
      {"lower brought to the top", [](HWND, HWND l) { BringWindowToTop(l); }, {{20, 20, 40, 40}}},
      {"upper sent to the bottom",
       [](HWND u, HWND) { SetWindowPos(u, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE); },
       {{20, 20, 40, 40}}},
      {"lower moved from under it", [](HWND, HWND l) { MoveWindow(l, 0, 0, 40, 40, TRUE); }, {}},
  };
  for (DWORD clip : {DWORD{WS_CLIPSIBLINGS}, DWORD{0}}) {
    for (const Step& step : steps) {
      HWND parent = Make("parent", WS_POPUP | WS_VISIBLE);
      HWND lower = CreateWindow("Recorder", "lower", WS_CHILD | WS_VISIBLE | clip, 0, 0, 40, 40, parent, 0, 0, nullptr);
      HWND upper = CreateWindow("Recorder", "upper", WS_CHILD | WS_VISIBLE | clip, 20, 20, 40, 40, parent, 0, 0, nullptr);
      // The window created first is on top, so the upper one has to be raised before the step. The
      // validation after it drops what creation and raising left to paint.
      BringWindowToTop(upper);
      for (HWND h : {parent, lower, upper}) ValidateRect(h, nullptr);
      step.act(upper, lower);
      std::vector<RECT> got;
      ASSERT_TRUE(win::GetUpdateRects(lower, &got, nullptr));
      // Without WS_CLIPSIBLINGS the same steps must leave the lower window with nothing to paint.
      std::vector<RECT> want = clip ? step.uncovered : std::vector<RECT>{};
      ASSERT_EQ(got.size(), want.size()) << step.what << (clip ? " (clip siblings)" : "");
      for (size_t i = 0; i < got.size(); ++i) EXPECT_TRUE(EqualRect(&got[i], &want[i])) << step.what;
      DestroyWindow(parent);
    }
  }
}

TEST_F(WindowTest, InvalidationProducesOnePaintWithTheUnionOfTheRectangles) {
  HWND h = Make("paint", WS_OVERLAPPED | WS_VISIBLE);
  // The queue is emptied first, so the next message found is the paint made by the two
  // invalidations below.
  MSG m;
  while (PeekMessage(&m, 0, 0, 0, PM_REMOVE)) DispatchMessage(&m);
  RECT a{1, 1, 5, 5}, b{10, 10, 20, 12};
  InvalidateRect(h, &a, FALSE);
  InvalidateRect(h, &b, TRUE);
  RECT u;
  EXPECT_TRUE(GetUpdateRect(h, &u, FALSE));
  // Filled by reference in the handler, so the paint rectangle and erase flag can be checked after
  // the dispatch.
  PAINTSTRUCT ps{};
  Handler() = [&](HWND hw, UINT msg, WPARAM, LPARAM, bool* handled) -> LRESULT {
    if (msg != WM_PAINT) return 0;
    // BeginPaint takes the update away. Without it the window would stay invalid and WM_PAINT
    // would keep coming.
    BeginPaint(hw, &ps);
    EndPaint(hw, &ps);
    *handled = true;
    return 0;
  };
  ASSERT_TRUE(PeekMessage(&m, 0, 0, 0, PM_REMOVE));
  EXPECT_EQ(m.message, WM_PAINT + 0u);
  DispatchMessage(&m);
  // The smallest box round both: left and top from a, right and bottom from b.
  RECT want{1, 1, 20, 12};
  EXPECT_TRUE(EqualRect(&ps.rcPaint, &want));
  EXPECT_TRUE(ps.fErase) << "nothing erased the background";
  EXPECT_FALSE(PeekMessage(&m, 0, 0, 0, PM_REMOVE));
  InvalidateRect(h, nullptr, FALSE);
  ValidateRect(h, nullptr);
  EXPECT_FALSE(GetUpdateRect(h, &u, FALSE));
  InvalidateRect(h, &a, FALSE);
  // Sends WM_PAINT straight to the window procedure instead of waiting for the queue; the handler
  // set above is still there to validate.
  UpdateWindow(h);
  EXPECT_FALSE(GetUpdateRect(h, &u, FALSE)) << "UpdateWindow painted at once";
}

TEST_F(WindowTest, FocusActivationEnableAndCapture) {
  HWND one = Make("one", WS_OVERLAPPED | WS_VISIBLE);
  HWND two = Make("two", WS_OVERLAPPED | WS_VISIBLE);
  HWND edit = Make("edit", WS_CHILD | WS_VISIBLE, one, 7);
  EXPECT_EQ(GetActiveWindow(), two);
  Log().clear();
  // SetFocus returns the window that had the focus. Focusing a child of an inactive window first
  // activates its top-level window.
  EXPECT_EQ(SetFocus(edit), two);
  EXPECT_EQ(GetActiveWindow(), one);
  EXPECT_EQ(GetFocus(), edit);
  std::vector<std::pair<HWND, UINT>> got;
  for (const auto& s : Log())
    if (s.msg == WM_ACTIVATE || s.msg == WM_SETFOCUS || s.msg == WM_KILLFOCUS) got.emplace_back(s.hwnd, s.msg);
  // Activation gives the focus to one itself, and it then passes on to edit. That is why one gains
  // and loses it within a single call.
  EXPECT_EQ(got, (std::vector<std::pair<HWND, UINT>>{{two, WM_ACTIVATE}, {one, WM_ACTIVATE}, {two, WM_KILLFOCUS},
                                                     {one, WM_SETFOCUS}, {one, WM_KILLFOCUS}, {edit, WM_SETFOCUS}}));
  EXPECT_EQ(GetWindow(0 + GetDesktopWindow(), GW_CHILD), one) << "activation brings to the top";
  // EnableWindow returns whether the window was disabled before: FALSE here, TRUE at the next
  // call.
  EXPECT_FALSE(EnableWindow(edit, FALSE));
  EXPECT_EQ(GetFocus(), 0) << "a disabled window loses the focus";
  EXPECT_TRUE(EnableWindow(edit, TRUE));
  EXPECT_EQ(SetCapture(edit), 0);
  EXPECT_EQ(GetCapture(), edit);
  // The point lies far outside edit, which is 200 by 100 near its parent's corner, so the click
  // can reach it through the capture alone.
  session.MouseButton(WM_LBUTTONDOWN, 900, 700);
  MSG m;
  ASSERT_TRUE(PeekMessage(&m, 0, WM_LBUTTONDOWN, WM_LBUTTONDOWN, PM_REMOVE));
  EXPECT_EQ(m.hwnd, edit) << "captured input goes to the capture window";
  ReleaseCapture();
  EXPECT_EQ(GetCapture(), 0);
  DestroyWindow(one);
  // Destroying the active window hands activation to the top-level window that is left.
  EXPECT_EQ(GetActiveWindow(), two);
}

}  // namespace
