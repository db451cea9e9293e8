// Windows with objects in a real desktop session: message maps, creation, subclassing, the
// permanent and temporary maps and the application's message loop.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "afxwin.h"
#include "win_session.h"

namespace {

// One log shared by the window classes here, so the order of events across several windows can be
// compared. SetUp clears it before each test.
std::vector<std::string>& Calls() {
  static std::vector<std::string> calls;
  return calls;
}

class CountingWnd : public CWnd {
 public:
  // Returned from OnCreate; a test sets it to -1 to refuse the creation.
  int createResult = 0;
  CPoint lastClick;
  // The value -1 means no WM_SIZE has arrived, since a real client size is not negative.
  int sizeCx = -1, sizeCy = -1;
  // Optional pointer to a flag in the test, which must outlive the window.
  bool* destroyedFlag = nullptr;

  int OnCreate(LPCREATESTRUCT cs) override {
    Calls().push_back(std::string("create ") + cs->lpszName);
    return createResult;
  }
  void OnSize(UINT, int cx, int cy) override { sizeCx = cx, sizeCy = cy; }
  void OnLButtonDown(UINT, CPoint point) override { lastClick = point; }
  void OnOpen() { Calls().push_back("open"); }
  void OnListChanged() { Calls().push_back("list changed"); }
  LRESULT OnPing(WPARAM w, LPARAM l) { return static_cast<LRESULT>(w + l); }
  // Only records the call and does not delete the object, so instances can live on the stack or as
  // a member of another window.
  void PostNcDestroy() override {
    if (destroyedFlag) *destroyedFlag = true;
  }
  DECLARE_MESSAGE_MAP()
};

// ON_CONTROL takes the notification code first and the control id second: code 5 from control 200.
BEGIN_MESSAGE_MAP(CountingWnd, CWnd)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_WM_LBUTTONDOWN()
  ON_COMMAND(100, OnOpen)
  ON_CONTROL(5, 200, OnListChanged)
  ON_MESSAGE(WM_USER + 1, OnPing)
END_MESSAGE_MAP()

// A derived map that overrides one entry and inherits the others.
class DerivedWnd : public CountingWnd {
 public:
  void OnOpenAgain() { Calls().push_back("derived open"); }
  DECLARE_MESSAGE_MAP()
};

// Naming CountingWnd as the base links the two maps. Command 100 is found here first, and whatever
// is not listed is looked up in the base map.
BEGIN_MESSAGE_MAP(DerivedWnd, CountingWnd)
  ON_COMMAND(100, OnOpenAgain)
END_MESSAGE_MAP()

class AfxWndTest : public ::testing::Test {
 protected:
  void SetUp() override { Calls().clear(); }
  // Runs while the session member still exists, as members are destroyed only after TearDown.
  void TearDown() override { CWnd::DeleteTempMap(); }
  win::Session session;
};

TEST_F(AfxWndTest, MessageMapReceivesTheWindowsMessagesFromCreationOn) {
  CountingWnd w;
  ASSERT_TRUE(w.CreateEx(0, NULL, "counting", WS_OVERLAPPEDWINDOW, 10, 10, 200, 100, 0, 0));
  EXPECT_EQ(CWnd::FromHandlePermanent(w.m_hWnd), &w);
  // The entry shows that the object was already attached to its window when WM_CREATE arrived.
  EXPECT_EQ(Calls(), (std::vector<std::string>{"create counting"}));
  CRect client;
  w.GetClientRect(&client);
  EXPECT_EQ(w.sizeCx, client.Width()) << "WM_SIZE of the creation reached the map";

  // The coordinates are packed as words, so the handler's point has to be sign-extended to give -3
  // and not 65533.
  w.SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(static_cast<WORD>(-3), 7));
  EXPECT_EQ(w.lastClick, CPoint(-3, 7));
  w.SendMessage(WM_COMMAND, 100, 0);
  // The id travels in wParam, and the high word of lParam is the notification code. Code 5 matches
  // the ON_CONTROL entry.
  w.SendMessage(WM_COMMAND, 200, MAKELPARAM(0, 5));
  w.SendMessage(WM_COMMAND, 200, MAKELPARAM(0, 6));  // another notification: not in the map
  w.SendMessage(WM_COMMAND, 101, 0);
  // The high word is 1 for an accelerator and 0 for a menu. ON_COMMAND accepts both, hence the
  // second "open".
  w.SendMessage(WM_COMMAND, 100, MAKELPARAM(0, 1));  // from an accelerator
  EXPECT_EQ(Calls(), (std::vector<std::string>{"create counting", "open", "list changed", "open"}));
  EXPECT_EQ(w.SendMessage(WM_USER + 1, 40, 2), 42);

  // Unlisted messages get the default procedure.
  w.SetWindowText("renamed");
  CString text;
  w.GetWindowText(text);
  EXPECT_EQ(text, "renamed");

  // "No window" arguments are null objects.
  EXPECT_TRUE(w.SetWindowPos(NULL, 30, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER));
  CRect where;
  w.GetWindowRect(&where);
  EXPECT_EQ(where.TopLeft(), CPoint(30, 40));
  EXPECT_FALSE(w.IsChild(NULL));
}

TEST_F(AfxWndTest, DerivedMapsOverrideAndInherit) {
  DerivedWnd w;
  ASSERT_TRUE(w.CreateEx(0, NULL, "derived", WS_OVERLAPPED, 0, 0, 50, 50, 0, 0));
  w.SendMessage(WM_COMMAND, 100, 0);
  w.SendMessage(WM_COMMAND, 200, MAKELPARAM(0, 5));
  EXPECT_EQ(Calls(), (std::vector<std::string>{"create derived", "derived open", "list changed"}));
}

// A window that keeps its width of at least 80, keeps a margin of 5 inside its frame and stays an icon.
class GeometryWnd : public CWnd {
 public:
  bool nccreateBeforeCreate = false;
  bool created = false;
  BOOL OnNcCreate(LPCREATESTRUCT lpcs) override {
    // WM_NCCREATE comes before WM_CREATE, so created must still be false here.
    nccreateBeforeCreate = !created;
    return CWnd::OnNcCreate(lpcs);
  }
  int OnCreate(LPCREATESTRUCT) override {
    created = true;
    return 0;
  }
  void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp) override {
    // The base call first turns rgrc[0] from the window rectangle into the client rectangle. The
    // margin is then taken from that result; in the other order the default would calculate from a
    // frame that is already shrunk.
    CWnd::OnNcCalcSize(bCalcValidRects, lpncsp);
    ::InflateRect(&lpncsp->rgrc[0], -5, -5);
  }
  void OnWindowPosChanging(WINDOWPOS* lpwndpos) override {
    // With SWP_NOSIZE set the size fields carry no meaning, so they are left alone.
    if (!(lpwndpos->flags & SWP_NOSIZE) && lpwndpos->cx < 80) lpwndpos->cx = 80;
  }
  BOOL OnQueryOpen() override { return FALSE; }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(GeometryWnd, CWnd)
  ON_WM_NCCREATE()
  ON_WM_CREATE()
  ON_WM_NCCALCSIZE()
  ON_WM_WINDOWPOSCHANGING()
  ON_WM_QUERYOPEN()
END_MESSAGE_MAP()

TEST_F(AfxWndTest, NonClientAndPositionMessagesReachTheirHandlers) {
  GeometryWnd w;
  // A bare pop-up has no border or caption, so the margin is the only difference between window
  // and client width.
  ASSERT_TRUE(w.CreateEx(0, NULL, "geometry", WS_POPUP, 0, 0, 100, 60, 0, 0));
  EXPECT_TRUE(w.nccreateBeforeCreate);
  CString text;
  w.GetWindowText(text);
  EXPECT_EQ(text, "geometry") << "the base OnNcCreate kept the default's work";
  // The 30 asked for becomes 80 in OnWindowPosChanging, and two margins of 5 leave a client width
  // of 70.
  w.MoveWindow(0, 0, 30, 60);
  CRect rect, client;
  w.GetWindowRect(&rect);
  EXPECT_EQ(rect.Width(), 80) << "OnWindowPosChanging widened the proposed size";
  w.GetClientRect(&client);
  EXPECT_EQ(client.Width(), 70) << "OnNcCalcSize took a margin of 5 on each side";
  EXPECT_EQ(w.SendMessage(WM_QUERYOPEN), FALSE);
}

TEST_F(AfxWndTest, DestructionDetachesAndCallsPostNcDestroy) {
  bool destroyed = false;
  CountingWnd w;
  w.destroyedFlag = &destroyed;
  CountingWnd child;
  ASSERT_TRUE(w.CreateEx(0, NULL, "parent", WS_OVERLAPPED, 0, 0, 50, 50, 0, 0));
  ASSERT_TRUE(child.Create(NULL, "child", WS_VISIBLE, CRect(0, 0, 10, 10), &w, 12));
  EXPECT_EQ(w.GetDlgItem(12), &child);
  EXPECT_EQ(child.GetParent(), &w);
  // Destruction resets m_hWnd in both objects, so the handles are copied for the lookups
  // afterwards.
  HWND h = w.m_hWnd, hc = child.m_hWnd;
  EXPECT_TRUE(w.DestroyWindow());
  EXPECT_TRUE(destroyed);
  EXPECT_EQ(w.m_hWnd, 0);
  EXPECT_EQ(child.m_hWnd, 0) << "children are detached with their windows";
  EXPECT_EQ(CWnd::FromHandlePermanent(h), nullptr);
  EXPECT_EQ(CWnd::FromHandlePermanent(hc), nullptr);
  EXPECT_FALSE(IsWindow(h));
}

TEST_F(AfxWndTest, RefusedCreationLeavesTheObjectWithoutAWindow) {
  bool destroyed = false;
  CountingWnd w;
  w.createResult = -1;
  w.destroyedFlag = &destroyed;
  EXPECT_FALSE(w.CreateEx(0, NULL, "refused", WS_OVERLAPPED, 0, 0, 50, 50, 0, 0));
  EXPECT_EQ(w.m_hWnd, 0);
  // The window already existed when OnCreate refused, so its teardown still reaches PostNcDestroy.
  EXPECT_TRUE(destroyed);
  CountingWnd noClass;
  EXPECT_FALSE(noClass.CreateEx(0, "NoSuchClass", "x", WS_OVERLAPPED, 0, 0, 5, 5, 0, 0));
  // The creation hook is gone: a later plain window gets no object.
  WNDCLASS wc{};
  wc.lpfnWndProc = DefWindowProc;
  wc.lpszClassName = "Plain";
  ASSERT_TRUE(RegisterClass(&wc));
  // If the hook had outlived the failed creation, this window would have been attached to noClass.
  HWND plain = CreateWindow("Plain", "p", WS_OVERLAPPED, 0, 0, 5, 5, 0, 0, 0, NULL);
  EXPECT_EQ(CWnd::FromHandlePermanent(plain), nullptr);
  DestroyWindow(plain);
}

// The original procedure of the subclassed control records what reaches it.
std::vector<UINT>& Reached() {
  static std::vector<UINT> reached;
  return reached;
}
// Returns 77 for one private message, a result that could not be mistaken for the default
// procedure's.
LRESULT CALLBACK ControlProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  Reached().push_back(m);
  if (m == WM_USER + 7) return 77;
  return DefWindowProc(h, m, w, l);
}

class KeyFilter : public CWnd {
 public:
  std::vector<UINT> chars;
  void OnChar(UINT nChar, UINT, UINT) override {
    chars.push_back(nChar);
    // Default passes the message being handled on to the original procedure. For 'x' it is not
    // called, so the control does not see that key.
    if (nChar != 'x') Default();
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(KeyFilter, CWnd)
  ON_WM_CHAR()
END_MESSAGE_MAP()

TEST_F(AfxWndTest, SubclassedDialogItemSeesMessagesFirstAndGivesTheProcedureBack) {
  WNDCLASS wc{};
  wc.lpfnWndProc = ControlProc;
  wc.lpszClassName = "Control";
  ASSERT_TRUE(RegisterClass(&wc));
  CWnd parent;
  ASSERT_TRUE(parent.CreateEx(0, NULL, "dialog", WS_OVERLAPPED, 0, 0, 100, 100, 0, 0));
  // For a child window the menu argument carries the control id, here 31.
  HWND control = CreateWindow("Control", "", WS_CHILD, 0, 0, 10, 10, parent.m_hWnd, static_cast<HMENU>(31), 0, NULL);
  ASSERT_TRUE(control);

  KeyFilter filter;
  EXPECT_FALSE(filter.SubclassDlgItem(32, &parent)) << "no such item";
  ASSERT_TRUE(filter.SubclassDlgItem(31, &parent));
  EXPECT_EQ(CWnd::FromHandlePermanent(control), &filter);
  KeyFilter second;
  EXPECT_FALSE(second.SubclassWindow(control)) << "a window has one object";

  // Creating the control has already recorded messages, and only those sent from here on matter.
  Reached().clear();
  ::SendMessage(control, WM_CHAR, 'a', 1);
  ::SendMessage(control, WM_CHAR, 'x', 1);
  EXPECT_EQ(filter.chars, (std::vector<UINT>{'a', 'x'}));
  EXPECT_EQ(Reached(), (std::vector<UINT>{WM_CHAR})) << "only the passed-on key reaches the control";
  EXPECT_EQ(::SendMessage(control, WM_USER + 7, 0, 0), 77) << "unlisted messages reach the original procedure";

  // Destroyed through the raw handle and not through the object, yet the object is still detached.
  EXPECT_TRUE(::DestroyWindow(control));
  EXPECT_EQ(filter.m_hWnd, 0);
  EXPECT_EQ(CWnd::FromHandlePermanent(control), nullptr);
}

TEST_F(AfxWndTest, DetachGivesTheWindowBackWithoutDestroyingIt) {
  HWND h;
  {
    CWnd w;
    ASSERT_TRUE(w.CreateEx(0, NULL, "kept", WS_OVERLAPPED, 0, 0, 10, 10, 0, 0));
    // Detach hands the handle back and leaves the object without a window, so its destructor at
    // the end of the scope has nothing to destroy.
    h = w.Detach();
  }
  EXPECT_TRUE(IsWindow(h));
  // Held by a pointer so that the object can be destroyed in the middle of the test.
  auto again = std::make_unique<CWnd>();
  EXPECT_TRUE(again->Attach(h));
  // Refused even for the same object, as it already has a window.
  EXPECT_FALSE(again->Attach(h));
  CWnd other;
  EXPECT_FALSE(other.Attach(h)) << "a window has one object";
  // Destroying the object destroys the window still attached.
  again.reset();
  EXPECT_FALSE(IsWindow(h));
}

TEST_F(AfxWndTest, TemporaryObjectsLastUntilIdle) {
  WNDCLASS wc{};
  wc.lpfnWndProc = DefWindowProc;
  wc.lpszClassName = "Raw";
  ASSERT_TRUE(RegisterClass(&wc));
  HWND raw = CreateWindow("Raw", "raw", WS_OVERLAPPED, 0, 0, 5, 5, 0, 0, 0, NULL);
  CWnd* temp = CWnd::FromHandle(raw);
  ASSERT_NE(temp, nullptr);
  EXPECT_EQ(CWnd::FromHandle(raw), temp) << "one temporary object per handle";
  EXPECT_EQ(CWnd::FromHandlePermanent(raw), nullptr);
  EXPECT_EQ(CWnd::FromHandle(0), nullptr);

  struct App : CWinApp {
  } app;
  // Idle processing deletes the temporary objects, so temp must not be used after this. FALSE
  // means there is no more idle work to do.
  EXPECT_FALSE(app.OnIdle(0));
  EXPECT_TRUE(IsWindow(raw)) << "deleting a temporary object leaves its window";
  DestroyWindow(raw);
}

class Swallower : public CWnd {
 public:
  // Counts key and timer messages alike, so the total shows which of the two was dispatched.
  int keys = 0;
  // TRUE means the message has been dealt with and must not be dispatched.
  BOOL PreTranslateMessage(MSG* pMsg) override { return pMsg->message == WM_KEYDOWN; }
  void OnKeyDown(UINT, UINT, UINT) override { ++keys; }
  void OnTimer(UINT) override { ++keys; }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(Swallower, CWnd)
  ON_WM_KEYDOWN()
  ON_WM_TIMER()
END_MESSAGE_MAP()

TEST_F(AfxWndTest, RunFiltersThroughParentsAndEndsWithExitInstance) {
  struct App : CWinApp {
    int ExitInstance() override { return 9; }
  } app;
  Swallower top;
  ASSERT_TRUE(top.CreateEx(0, NULL, "top", WS_OVERLAPPED, 0, 0, 50, 50, 0, 0));
  CWnd child;
  ASSERT_TRUE(child.Create(NULL, "c", 0, CRect(0, 0, 5, 5), &top, 1));
  app.m_pMainWnd = &top;
  ::PostMessage(child.m_hWnd, WM_KEYDOWN, 'A', 1);  // taken by the top window's filter
  ::PostMessage(top.m_hWnd, WM_TIMER, 1, 0);
  // The quit comes after the key and the timer, so Run works through both before it ends. It then
  // returns the 9 from ExitInstance.
  PostQuitMessage(0);
  EXPECT_EQ(app.Run(), 9);
  // The key was addressed to the child, whose own class filters nothing. It was stopped because
  // the filter also asks the parent.
  EXPECT_EQ(top.keys, 1) << "the key was filtered, the timer dispatched";
}

}  // namespace

namespace {

// A control object that answers its parent's owner-draw messages.
class SelfDrawn : public CWnd {
 public:
  std::vector<UINT> asked;

 protected:
  BOOL OnChildOwnerDraw(UINT message, LPARAM, LRESULT* pResult) override {
    // The -1 for WM_COMPAREITEM differs from the default's 0, so the caller can tell who answered.
    asked.push_back(message);
    *pResult = message == WM_COMPAREITEM ? -1 : TRUE;
    // TRUE says the message was answered and that pResult holds the value to return to its sender.
    return TRUE;
  }
};

TEST_F(AfxWndTest, OwnerDrawMessagesGoOnToTheControlsObject) {
  CountingWnd parent;
  ASSERT_TRUE(parent.CreateEx(0, NULL, "owner", WS_OVERLAPPED, 0, 0, 100, 100, 0, 0));
  SelfDrawn control;
  ASSERT_TRUE(control.Create(NULL, "", 0, CRect(0, 0, 10, 10), &parent, 44));
  CWnd plain;
  ASSERT_TRUE(plain.Create(NULL, "", 0, CRect(0, 0, 10, 10), &parent, 45));
  int item = 0;  // the structures are opaque to the routing
  // The control id in wParam is how the parent finds the child whose object is to answer.
  for (UINT m : {WM_DRAWITEM, WM_MEASUREITEM, WM_DELETEITEM}) parent.SendMessage(m, 44, reinterpret_cast<LPARAM>(&item));
  EXPECT_EQ(parent.SendMessage(WM_COMPAREITEM, 44, reinterpret_cast<LPARAM>(&item)), -1);
  EXPECT_EQ(control.asked, (std::vector<UINT>{WM_DRAWITEM, WM_MEASUREITEM, WM_DELETEITEM, WM_COMPAREITEM}));
  // A control without its own drawing, a missing id and id 0 (menus) get the default procedure.
  for (WPARAM id : {45, 46, 0}) EXPECT_EQ(parent.SendMessage(WM_COMPAREITEM, id, reinterpret_cast<LPARAM>(&item)), 0);
  // Still the four earlier messages: none of the other ids was routed to this control.
  EXPECT_EQ(control.asked.size(), 4u);
}

}  // namespace

namespace {

// Creates its child from OnCreate: creations nest.
class NestingWnd : public CWnd {
 public:
  // A member, so it exists before the outer window is created and is destroyed together with the
  // outer object.
  CountingWnd child;
  int OnCreate(LPCREATESTRUCT) override {
    // The inner creation starts and finishes while the outer one is still in progress, so each
    // must keep its own pending object. If the child fails, -1 makes the outer creation fail too.
    return child.Create(NULL, "inner", WS_VISIBLE, CRect(0, 0, 5, 5), this, 3) ? 0 : -1;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(NestingWnd, CWnd)
  ON_WM_CREATE()
END_MESSAGE_MAP()

TEST_F(AfxWndTest, CreationsNestEachWithItsOwnObject) {
  NestingWnd outer;
  ASSERT_TRUE(outer.CreateEx(0, NULL, "outer", WS_OVERLAPPED, 0, 0, 50, 50, 0, 0));
  EXPECT_EQ(CWnd::FromHandlePermanent(outer.m_hWnd), &outer);
  EXPECT_EQ(CWnd::FromHandlePermanent(outer.child.m_hWnd), &outer.child);
  // NestingWnd does not log, so the only entry is the child's.
  EXPECT_EQ(Calls(), (std::vector<std::string>{"create inner"}));
  outer.SendMessage(WM_COMMAND, 100, 0);  // after both creations the hook is gone, messages still flow
  outer.child.SendMessage(WM_COMMAND, 100, 0);
  // The outer map has no entry for command 100, so the single "open" comes from the child.
  EXPECT_EQ(Calls(), (std::vector<std::string>{"create inner", "open"}));
}

}  // namespace
