/*
 * Drives edits, combo boxes, buttons, the cursor, the caret and accelerators through the public
 * window calls and checks the text, state and notifications that come back. Input takes two
 * routes: keys enter the session's queue and act only once Pump has translated and dispatched
 * them, while SendMessage reaches a control at once. The controls are children of the fixture's
 * owner window, whose recorded notes are read through Codes and Notes. Tests clear those notes
 * before a step whose exact notification sequence matters.
 */
#include <algorithm>
#include <string>

#include "standard_classes.h"
#include "ui_ids.h"
#include "window_fixture.h"

extern "C" const unsigned char tolvex_module_resources[];
extern "C" const size_t tolvex_module_resources_size;

namespace {
using user_test::Notes;

// Holds the EDIT class's own procedure once the test has subclassed its control; DigitsOnly
// forwards to it, so it must be set before the control receives another message.
WNDPROC editProc = nullptr;

// A digits-only edit as the typed editors make one: rejected characters never reach the control.
LRESULT CALLBACK DigitsOnly(HWND h, UINT m, WPARAM w, LPARAM l) {
  // Codes below the space pass through, so backspace (8) and other control characters still work.
  // A letter such as 'a' (97) lies above '9' (57) and is dropped with a beep.
  if (m == WM_CHAR && w >= ' ' && (w < '0' || w > '9')) {
    MessageBeep(0);
    return 0;
  }
  return CallWindowProc(editProc, h, m, w, l);
}

class Controls : public user_test::UserTest {
 protected:
  // Keys as the application's loop sees them: translated into characters.
  void Pump() {
    MSG msg;
    // PeekMessage returns zero on an empty queue, which ends the loop; GetMessage would wait there
    // instead.
    while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessage(&msg);
    }
  }
  // Only queues the two key events; a test sees their effect after Pump.
  void Press(int vk) {
    session.KeyDown(vk);
    session.KeyUp(vk);
  }
  std::string Text(HWND h) {
    char buf[256];
    GetWindowText(h, buf, sizeof buf);
    return buf;
  }
};

TEST_F(Controls, SubclassedEditSwallowsRejectedCharacters) {
  HWND edit = CreateWindow("EDIT", "", WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, 10, 10, 100, 20, owner,
                           static_cast<HMENU>(IDC_NAME), 0, nullptr);
  // SetWindowLong returns the procedure it replaces, which is the one DigitsOnly has to call.
  editProc = reinterpret_cast<WNDPROC>(SetWindowLong(edit, GWL_WNDPROC, reinterpret_cast<intptr_t>(DigitsOnly)));
  SetFocus(edit);
  // Of the five keys, A and the space are rejected: that leaves "161" and two beeps. Pumping after
  // each key lets its character arrive before the next key goes down.
  for (int vk : std::initializer_list<int>{'1', 'A', '6', VK_SPACE, '1'}) {
    session.KeyDown(vk);
    session.KeyUp(vk);
    Pump();
  }
  EXPECT_EQ(Text(edit), "161");
  EXPECT_EQ(session.Beeps().size(), 2u);
  // Start and end are both 3: an empty selection, with the caret behind the third character.
  EXPECT_EQ(SendMessage(edit, EM_GETSEL, 0, 0), MAKELRESULT(3, 3));
  EXPECT_TRUE(SendMessage(edit, EM_GETMODIFY, 0, 0));
  // Notifications: EN_SETFOCUS, then EN_UPDATE and EN_CHANGE for each accepted character.
  const std::vector<int> codes = Codes(IDC_NAME);
  EXPECT_EQ(std::count(codes.begin(), codes.end(), EN_CHANGE), 3);
  EXPECT_EQ(codes.front(), EN_SETFOCUS);
  // 0 to 0xFFFF covers the whole text, so the cut empties the edit and leaves "161" on the
  // clipboard for the pastes below.
  SendMessage(edit, EM_SETSEL, 0, MAKELPARAM(0, 0xFFFF));
  SendMessage(edit, WM_CUT, 0, 0);
  EXPECT_EQ(Text(edit), "");
  SendMessage(edit, WM_PASTE, 0, 0);
  SendMessage(edit, WM_PASTE, 0, 0);
  EXPECT_EQ(Text(edit), "161161");
  // The text already has six characters, more than the new limit of four, so the next paste can
  // add nothing and sends EN_MAXTEXT without EN_UPDATE or EN_CHANGE.
  SendMessage(edit, EM_LIMITTEXT, 4, 0);
  Notes().clear();
  SendMessage(edit, WM_PASTE, 0, 0);
  EXPECT_EQ(Codes(IDC_NAME), std::vector<int>{EN_MAXTEXT});
  // The refused paste left no undo step of its own: undo takes back the second successful paste,
  // from "161161" to "161".
  EXPECT_TRUE(SendMessage(edit, EM_UNDO, 0, 0));
  EXPECT_EQ(Text(edit), "161");
}

TEST_F(Controls, DropDownComboCommitsOnEnterAndCancelsOnEscape) {
  HWND combo = CreateWindow("COMBOBOX", "", WS_CHILD | WS_VISIBLE | CBS_DROPDOWN | CBS_SORT, 10, 10, 120, 100, owner,
                            static_cast<HMENU>(IDC_COMBO), 0, nullptr);
  for (const char* s : {"public", "private", "monitor"}) SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
  // Index 1 is counted after sorting, so the value belongs to "private" although "public" was
  // added first.
  SendMessage(combo, CB_SETITEMDATA, 1, 1161);
  // The edit is a child of the combo box with the id 1001; the loop walks the siblings until it
  // finds it.
  HWND edit = GetWindow(combo, GW_CHILD);
  while (edit && GetDlgCtrlID(edit) != 1001) edit = GetWindow(edit, GW_HWNDNEXT);
  ASSERT_NE(edit, 0);
  SetFocus(combo);
  EXPECT_EQ(GetFocus(), edit);  // the focus goes on to the edit
  Notes().clear();
  Press(VK_F4);
  Pump();
  EXPECT_TRUE(SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0));
  // Nothing is selected at first, so the first Down picks "monitor" and the second "private", each
  // with its own CBN_SELCHANGE.
  Press(VK_DOWN);
  Press(VK_DOWN);
  Pump();
  EXPECT_EQ(Text(edit), "private");  // sorted: monitor, private, public
  Press(VK_RETURN);
  Pump();
  EXPECT_FALSE(SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0));
  EXPECT_EQ(SendMessage(combo, CB_GETCURSEL, 0, 0), 1);
  EXPECT_EQ(SendMessage(combo, CB_GETITEMDATA, 1, 0), 1161);
  EXPECT_EQ(Codes(IDC_COMBO), (std::vector<int>{CBN_DROPDOWN, CBN_SELCHANGE, CBN_SELCHANGE, CBN_SELENDOK, CBN_CLOSEUP}));
  Notes().clear();
  Press(VK_F4);
  Press(VK_ESCAPE);
  Pump();
  EXPECT_EQ(Codes(IDC_COMBO), (std::vector<int>{CBN_DROPDOWN, CBN_SELENDCANCEL, CBN_CLOSEUP}));
  Notes().clear();
  Press('X');
  Pump();
  EXPECT_EQ(Text(edit), "x");  // the edit had its text selected: typing replaces it
  EXPECT_EQ(Codes(IDC_COMBO), (std::vector<int>{CBN_EDITUPDATE, CBN_EDITCHANGE}));
  char buf[32];
  // The result is the length without the terminator, 6 for "public".
  EXPECT_EQ(SendMessage(combo, CB_GETLBTEXT, 2, reinterpret_cast<LPARAM>(buf)), 6);
  EXPECT_STREQ(buf, "public");
  // A start of -1 searches from the top, and case is ignored: "MONITOR" finds "monitor" at index
  // 0.
  EXPECT_EQ(SendMessage(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("MONITOR")), 0);
  DestroyWindow(combo);
}

TEST_F(Controls, ButtonsClickCheckAndOwnerDraw) {
  HWND check = CreateWindow("BUTTON", "&Retry", WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX, 10, 10, 80, 20, owner,
                            static_cast<HMENU>(IDC_APPLY), 0, nullptr);
  HWND three = CreateWindow("BUTTON", "Mixed", WS_CHILD | WS_VISIBLE | BS_AUTO3STATE, 10, 40, 80, 20, owner,
                            static_cast<HMENU>(IDC_OFF), 0, nullptr);
  HWND drawn = CreateWindow("BUTTON", "", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, 10, 70, 80, 20, owner,
                            static_cast<HMENU>(IDC_FAST), 0, nullptr);
  SendMessage(check, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  SendMessage(check, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
  EXPECT_EQ(SendMessage(check, BM_GETCHECK, 0, 0), 1);
  SendMessage(check, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  // The button is 80 pixels wide, so x = 500 is well outside it; the check mark stays and no
  // second BN_CLICKED is sent.
  SendMessage(check, WM_LBUTTONUP, 0, MAKELPARAM(500, 5));  // released outside: no click
  EXPECT_EQ(SendMessage(check, BM_GETCHECK, 0, 0), 1);
  EXPECT_EQ(Codes(IDC_APPLY), std::vector<int>{BN_CLICKED});
  // Each press and release of the space bar moves the button one state on: unchecked to checked,
  // then checked to indeterminate.
  for (int i = 0; i < 2; ++i) {
    SetFocus(three);
    SendMessage(three, WM_KEYDOWN, VK_SPACE, 0);
    SendMessage(three, WM_KEYUP, VK_SPACE, 0);
  }
  EXPECT_EQ(SendMessage(three, BM_GETCHECK, 0, 0), BST_INDETERMINATE);
  Notes().clear();
  SendMessage(drawn, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  SendMessage(drawn, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
  // Collects action and state of each WM_DRAWITEM. The press first brings the focus, then draws
  // the button selected; the release draws it with the focus alone.
  std::vector<std::pair<UINT, UINT>> draws;
  for (const auto& n : Notes())
    if (n.msg == WM_DRAWITEM) draws.push_back({n.draw.itemAction, n.draw.itemState});
  const std::vector<std::pair<UINT, UINT>> want = {
      {ODA_FOCUS, ODS_FOCUS}, {ODA_SELECT, ODS_SELECTED | ODS_FOCUS}, {ODA_SELECT, ODS_FOCUS}};
  EXPECT_EQ(draws, want);
  EXPECT_EQ(Codes(IDC_FAST), std::vector<int>{BN_CLICKED});
}

TEST_F(Controls, CursorAndCaretFollowTheirCalls) {
  std::vector<HCURSOR> shown;
  SetCursor(0);  // the one cursor is the process's: an earlier test's pointer may have set it
  // The listener writes to a local vector, so it is taken off again before the test ends.
  win::user::SetCursorListener([&](HCURSOR c) { shown.push_back(c); });
  const HCURSOR arrow = LoadCursor(0, IDC_ARROW);
  SetCursor(0);
  SetCursor(arrow);
  EXPECT_EQ(SetCursor(arrow), arrow);
  // ShowCursor keeps a count that starts at 0 here; the pointer is hidden while it is negative.
  EXPECT_EQ(ShowCursor(FALSE), -1);
  EXPECT_EQ(ShowCursor(TRUE), 0);
  win::user::SetCursorListener(nullptr);
  // Setting the arrow a second time adds no entry. Hiding reports 0 and showing reports the arrow
  // again.
  EXPECT_EQ(shown, (std::vector<HCURSOR>{0, arrow, 0, arrow}));

  HWND edit = CreateWindow("EDIT", "abc", WS_CHILD | WS_VISIBLE, 10, 10, 100, 20, owner, 0, 0, nullptr);
  SetFocus(edit);  // the edit makes, places and shows its caret
  POINT p{};
  GetCaretPos(&p);
  EXPECT_EQ(p.x, 1);
  // An empty selection at 3 puts the caret behind "abc", hence further right than at the start.
  SendMessage(edit, EM_SETSEL, 0, MAKELPARAM(3, 3));
  GetCaretPos(&p);
  EXPECT_GT(p.x, 1);
  const UINT blink = GetCaretBlinkTime();
  SetCaretBlinkTime(blink);
  session.RunFor(blink * 3);  // blinking runs on the session clock without trouble
  HWND caretOwner = 0;
  EXPECT_TRUE(win::user::CaretVisible(&caretOwner, nullptr));
  EXPECT_EQ(caretOwner, edit);
  SetFocus(owner);  // and the caret goes with the focus
  EXPECT_FALSE(win::user::CaretVisible(&caretOwner, nullptr));
  DestroyWindow(edit);
}

TEST_F(Controls, AcceleratorsBecomeCommandsUnlessTheItemIsGrayed) {
  constexpr HINSTANCE kInst = 79;
  std::string error;
  // The menu and the accelerator table are loaded from this module, so it has to be attached
  // before either load.
  ASSERT_TRUE(win::AttachModuleResources(kInst, tolvex_module_resources, tolvex_module_resources_size, &error)) << error;
  SetMenu(owner, LoadMenu(kInst, "MainMenu"));
  HACCEL accel = LoadAccelerators(kInst, "MainKeys");
  std::vector<UINT> inits;
  user_test::OwnerHook() = [&](HWND, UINT m, WPARAM, LPARAM, bool*) -> LRESULT {
    if (m == WM_INITMENU) inits.push_back(m);
    return 0;
  };
  // Hands TranslateAccelerator a message built on the spot, without the queue; Shift and Ctrl
  // still come from the session's key state.
  auto translate = [&](UINT msg, WPARAM key) {
    MSG m{owner, msg, key, 0, 0, {0, 0}};
    return TranslateAccelerator(owner, accel, &m);
  };
  EXPECT_EQ(translate(WM_KEYDOWN, VK_F1), 1);
  EXPECT_EQ(translate(WM_CHAR, 15), 1);  // Ctrl+O
  // No entry matches, so the call returns before it sends WM_INITMENU, and the count below stays
  // at two.
  EXPECT_EQ(translate(WM_KEYDOWN, 'Q'), 0);
  EXPECT_EQ(Codes(IDM_HELP), std::vector<int>{1});  // HIWORD 1: from an accelerator
  EXPECT_EQ(Codes(IDM_OPEN), std::vector<int>{1});
  EXPECT_EQ(inits.size(), 2u);
  // Shift is read through GetKeyState, not from the message, so it must really be held when the
  // accelerator is matched.
  session.KeyDown(VK_MENU);
  session.KeyDown(VK_SHIFT);
  Pump();  // the key state changes as the keys are taken from the queue
  // The answer is 1 even without a command, which tells a message loop that the key has been used
  // up.
  EXPECT_EQ(translate(WM_SYSKEYDOWN, 'X'), 1);  // matched, but Exit is grayed: no command
  session.KeyUp(VK_SHIFT);
  session.KeyUp(VK_MENU);
  Pump();
  EXPECT_TRUE(Codes(IDM_EXIT).empty());
  // The handle is fetched while the menu is still attached; clearing it afterwards keeps the owner
  // from holding on to a destroyed menu.
  DestroyMenu(GetMenu(owner));
  SetMenu(owner, 0);
  win::DetachModuleResources(kInst);
}

}  // namespace
