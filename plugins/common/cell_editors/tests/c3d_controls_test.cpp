// The 3-D wrappers: the control they make has CTL3D's look, its messages pass through the object
// on their way to the control, and when the window goes the control's own procedure is back and the
// object is detached but not deleted.
#include <gtest/gtest.h>

#include "c3d_controls.h"
#include "cell_fixture.h"

namespace {

using cell_test::CellTest;

// Wraps one of the 3-D controls and logs the messages that reach the C++ object, so a test can
// tell whether they are routed through it.
template <class W>
class Recording : public W {
 public:
  // The message is logged before it is forwarded, so it is in the list even when its handling ends
  // the window. The base call has to stay: without it the control would not do its own work.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    messages.push_back(message);
    return W::WindowProc(message, wParam, lParam);
  }
  std::vector<UINT> messages;
};

TEST_F(CellTest, EachWrapperMakesItsControlWithTheLookAndRoutesItsMessages) {
  CWnd* parentObject = CWnd::FromHandle(parent);
  const RECT r{10, 10, 110, 30};
  Recording<C3DButton> button;
  Recording<C3DComboBox> combo;
  Recording<C3DEdit> edit;
  Recording<C3DListBox> list;
  Recording<C3DStatic> label;
  ASSERT_TRUE(button.Create("OK", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, r, parentObject, 1));
  ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, r, parentObject, 2));
  ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, r, parentObject, 3));
  ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, r, parentObject, 4));
  ASSERT_TRUE(label.Create("Name:", WS_CHILD | WS_VISIBLE, r, parentObject, 5));
  struct Made {
    CWnd* object;
    const char* windowClass;
    std::vector<UINT>* messages;
  };
  // The rows stand in the order of the control ids given above, because the loop works out the
  // expected id from the position: the combo box is at index 1, so its id is 1 + 1 = 2.
  const Made made[] = {{&button, "BUTTON", &button.messages}, {&combo, "COMBOBOX", &combo.messages},
                       {&edit, "EDIT", &edit.messages},       {&list, "LISTBOX", &list.messages},
                       {&label, "STATIC", &label.messages}};
  // Bound by reference, since &m - made is an index only while m is the array's own element.
  for (const Made& m : made) {
    char cls[32];
    GetClassName(m.object->m_hWnd, cls, sizeof cls);
    EXPECT_STREQ(cls, m.windowClass);
    EXPECT_TRUE(win::user::HasCtl3dLook(m.object->m_hWnd)) << cls;
    // The permanent map is searched without making a temporary object, so a match proves that this
    // very wrapper is attached to the window.
    EXPECT_EQ(CWnd::FromHandlePermanent(m.object->m_hWnd), m.object);
    EXPECT_EQ(GetDlgCtrlID(m.object->m_hWnd), static_cast<int>(&m - made) + 1);
  }
  // The object sees the message, the control still does its work.
  edit.SetWindowText("public");
  EXPECT_NE(std::find(edit.messages.begin(), edit.messages.end(), WM_SETTEXT), edit.messages.end());
  EXPECT_EQ(Text(edit.m_hWnd), "public");
  EXPECT_EQ(list.AddString("a"), 0);
  EXPECT_EQ(list.GetCount(), 1);
}

TEST_F(CellTest, AfterItsWindowGoesTheWrapperIsDetachedButNotDeleted) {
  Recording<C3DEdit> edit;
  ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE, RECT{0, 0, 80, 20}, CWnd::FromHandle(parent), 7));
  // Kept aside because the object's own handle is zero once the window is gone.
  const HWND h = edit.m_hWnd;
  EXPECT_TRUE(edit.DestroyWindow());
  EXPECT_FALSE(IsWindow(h));
  EXPECT_EQ(edit.m_hWnd, 0);
  // WM_NCDESTROY is the last message a window gets, so the object must stay hooked until then for
  // it to close the log.
  EXPECT_EQ(edit.messages.back(), static_cast<UINT>(WM_NCDESTROY));
  EXPECT_TRUE(edit.DestroyWindow()) << "without a window there is nothing to destroy";
  // A second control made by the same object works as the first.
  ASSERT_TRUE(edit.Create(WS_CHILD, RECT{0, 0, 80, 20}, CWnd::FromHandle(parent), 8));
  EXPECT_TRUE(IsWindow(edit.m_hWnd));
}

TEST_F(CellTest, TheWrapperDestroysItsWindowWhenItGoes) {
  HWND h;
  {
    C3DListBox list;
    ASSERT_TRUE(list.Create(WS_CHILD, RECT{0, 0, 80, 80}, CWnd::FromHandle(parent), 9));
    // Copied out of the scope: after the closing brace the object is gone and the handle is all
    // that is left to check.
    h = list.m_hWnd;
  }
  EXPECT_FALSE(IsWindow(h));
}

TEST_F(CellTest, ADropDownComboBoxTakesTheLookOnItsEdit) {
  C3DComboBox combo;
  ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWN, RECT{0, 0, 120, 100}, CWnd::FromHandle(parent), 10));
  // The first child of a CBS_DROPDOWN combo box is its edit, a window of its own with a look of
  // its own to test.
  const HWND edit = GetWindow(combo.m_hWnd, GW_CHILD);
  ASSERT_NE(edit, 0);
  EXPECT_TRUE(win::user::HasCtl3dLook(edit));
}

TEST_F(CellTest, AControlTheWindowSystemRefusesLeavesNoWindow) {
  C3DEdit edit;
  EXPECT_FALSE(edit.Create(WS_CHILD, RECT{0, 0, 10, 10}, nullptr, 1)) << "a child without a parent";
  EXPECT_EQ(edit.m_hWnd, 0);
}

// Controls of two window classes hooked by the same wrapper class: each keeps its own procedure.
std::vector<std::pair<char, UINT>>& ProbeHeard() {
  // One log shared by both procedures, so the order between the two controls is recorded too. It
  // lives as long as the program and has to be cleared before use.
  static std::vector<std::pair<char, UINT>> heard;
  return heard;
}
LRESULT CALLBACK ProbeOneProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  // Messages below WM_USER are left out; those of creation and painting would otherwise fill the
  // log.
  if (m >= WM_USER) ProbeHeard().push_back({'1', m});
  return DefWindowProc(w, m, wp, lp);
}
LRESULT CALLBACK ProbeTwoProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  if (m >= WM_USER) ProbeHeard().push_back({'2', m});
  return DefWindowProc(w, m, wp, lp);
}

// Create takes the window class from the caller, so two objects of this one C++ class can hook
// windows with different procedures.
class Probe : public C3DControl<CEdit> {
 public:
  BOOL Create(LPCSTR windowClass, const RECT& rect, CWnd* parent, UINT id) {
    return CreateControl(windowClass, nullptr, WS_CHILD | WS_VISIBLE, rect, parent, id);
  }
};

TEST_F(CellTest, EveryHookedControlKeepsItsOwnProcedure) {
  for (auto [name, proc] : {std::pair{"ProbeOne", &ProbeOneProc}, std::pair{"ProbeTwo", &ProbeTwoProc}}) {
    WNDCLASS wc{};
    wc.lpfnWndProc = proc;
    wc.lpszClassName = name;
    RegisterClass(&wc);
  }
  ProbeHeard().clear();
  Probe one, two;
  ASSERT_TRUE(one.Create("ProbeOne", RECT{0, 0, 50, 20}, CWnd::FromHandle(parent), 1));
  ASSERT_TRUE(two.Create("ProbeTwo", RECT{0, 30, 50, 50}, CWnd::FromHandle(parent), 2));
  // The second control is addressed first. A saved procedure shared by the whole C++ class would
  // log the same digit twice instead of '2', then '1'.
  SendMessage(two.m_hWnd, WM_USER + 7, 0, 0);
  SendMessage(one.m_hWnd, WM_USER + 8, 0, 0);
  EXPECT_EQ(ProbeHeard(), (std::vector<std::pair<char, UINT>>{{'2', WM_USER + 7}, {'1', WM_USER + 8}}))
      << "each message reaches its own control's procedure, not the first hooked one's";
  // The first control goes: the second still reaches its own procedure, and gets it back when it goes.
  const HWND second = two.m_hWnd;
  one.DestroyWindow();
  SendMessage(second, WM_USER + 9, 0, 0);
  EXPECT_EQ(ProbeHeard().back(), (std::pair<char, UINT>{'2', WM_USER + 9}));
  ::DestroyWindow(second);
  // The window was destroyed through the API and not through the object, so the zero handle shows
  // that the object follows its window.
  EXPECT_EQ(two.m_hWnd, 0) << "detached";
  // A class can be unregistered only when none of its windows are left; both were destroyed above.
  UnregisterClass("ProbeOne", 0);
  UnregisterClass("ProbeTwo", 0);
}

}  // namespace
