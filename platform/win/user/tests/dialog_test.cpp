#include <cstdlib>
#include <string>

#include "script.h"
#include "ui_ids.h"
#include "window_fixture.h"

extern "C" const unsigned char tolvex_module_resources[];
extern "C" const size_t tolvex_module_resources_size;

namespace {
using user_test::Script;
// Resources are attached under this handle, so DialogBox, CreateDialog and the window class below
// must pass the same value to find their templates and menus.
constexpr HINSTANCE kInst = 77;

struct Seen {
  std::vector<int> commands;
  int ticks = 0;
  std::string name;
  // Keeps its value after the dialog ends, so a test can check that the window is gone.
  HWND dialog = 0;
};
// A dialog procedure is a plain function without captures, so it reaches the running test's record
// through this pointer.
Seen* seen = nullptr;

// Returns TRUE for what it handles and FALSE to leave a message to the dialog's default handling.
BOOL CALLBACK SettingsProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  switch (m) {
    case WM_INITDIALOG:
      seen->dialog = h;
      SetDlgItemText(h, IDC_NAME, "public");
      SendDlgItemMessage(h, IDC_COMBO, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("161"));
      SendDlgItemMessage(h, IDC_COMBO, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("1161"));
      // Checks Slow and clears the rest of the range from IDC_FAST to IDC_OFF; the radio tests
      // start from this state.
      CheckRadioButton(h, IDC_FAST, IDC_OFF, IDC_SLOW);
      return TRUE;
    case WM_COMMAND:
      // The id fills w and the notification code is the high word of l. BN_CLICKED is 0, so a
      // command that arrives with l equal to 0 is recorded too.
      if (HIWORD(l) == BN_CLICKED || HIWORD(l) == CBN_SELENDOK) seen->commands.push_back(static_cast<int>(w));
      if (w == IDOK || w == IDCANCEL) {
        char text[64];
        // Read while the edit still exists; once Run returns, the dialog has been destroyed.
        GetDlgItemText(h, IDC_NAME, text, sizeof text);
        seen->name = text;
        EndDialog(h, static_cast<int>(w));
      }
      return TRUE;
    default:
      return FALSE;
  }
}

class Dialogs : public user_test::UserTest {
 protected:
  void SetUp() override {
    UserTest::SetUp();
    std::string error;
    // A fatal failure here ends SetUp; GoogleTest then skips the test body but still calls
    // TearDown.
    ASSERT_TRUE(win::AttachModuleResources(kInst, tolvex_module_resources, tolvex_module_resources_size, &error)) << error;
    seen = &state;
  }
  void TearDown() override {
    win::DetachModuleResources(kInst);
    UserTest::TearDown();
  }
  // Looks in the dialog initialised last, so it is of use only after WM_INITDIALOG, that is, from
  // inside a step.
  HWND Item(int id) const { return GetDlgItem(state.dialog, id); }
  // Blocks until EndDialog and returns the value given to it, IDOK or IDCANCEL here. The script is
  // a local, so it lives for the whole modal loop.
  int Run(std::vector<std::function<void()>> steps) {
    Script script(std::move(steps));
    return DialogBox(kInst, "Settings", owner, SettingsProc);
  }
  Seen state;
};

TEST_F(Dialogs, TabOrderFollowsTheTemplateAndTheDefaultButtonFollowsTheFocus) {
  std::vector<int> focus;
  std::vector<bool> okDefault;
  // Holds one entry per note call, in step with focus: whether OK had the default look at that
  // moment.
  auto note = [&] {
    HWND f = GetFocus();
    // The combo box's edit stands for the combo box.
    focus.push_back(GetDlgCtrlID(GetParent(f) == state.dialog ? f : GetParent(f)));
    okDefault.push_back((GetWindowLong(Item(IDOK), GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON);
  };
  const int r = Run({
      note,
      [] { Script::Press(VK_TAB); }, note,   // to the checked radio button's group
      [] { Script::Press(VK_TAB); }, note,   // the combo's edit
      [] { Script::Press(VK_TAB); }, note,   // OK
      [] { Script::Press(VK_TAB); }, note,   // Apply takes the default look
      [] { Script::PressWith(VK_SHIFT, VK_TAB); }, note,
      [] { Script::Press(VK_ESCAPE); },
  });
  EXPECT_EQ(r, IDCANCEL);
  ASSERT_EQ(focus.size(), 6u);
  // Tab lands on IDC_FAST although SettingsProc checked IDC_SLOW, so the check mark does not steer
  // the tab order.
  EXPECT_EQ(focus, (std::vector<int>{IDC_NAME, IDC_FAST, IDC_COMBO, IDOK, IDC_APPLY, IDOK}));
  // The single false is the stop on Apply; Shift+Tab back to OK restores its default look.
  EXPECT_EQ(okDefault, (std::vector<bool>{true, true, true, true, false, true}));
  EXPECT_FALSE(IsWindow(state.dialog));
  EXPECT_TRUE(IsWindowEnabled(owner));  // the owner is enabled again
}

TEST_F(Dialogs, EnterPressesTheFocusedButtonOrTheDefaultOne) {
  // End puts the caret behind "public" and drops any selection, so the X key appends a small x.
  // Enter in the edit then presses the default button, OK.
  const int r = Run({
      [] { Script::Press(VK_END); },
      [] { Script::Press('X'); },
      [] { Script::Press(VK_RETURN); },
  });
  EXPECT_EQ(r, IDOK);
  EXPECT_EQ(state.name, "publicx");
  // Drops the first run's commands, so that front() below belongs to the second dialog.
  state = {};
  const int r2 = Run({
      [&] { SetFocus(Item(IDC_APPLY)); },
      [] { Script::Press(VK_RETURN); },  // Apply, not OK
      [] { Script::Press(VK_ESCAPE); },
  });
  EXPECT_EQ(r2, IDCANCEL);
  EXPECT_EQ(state.commands.front(), IDC_APPLY);
}

// The first edit of a dialog opens with its text selected, so that what the operator types replaces it.
TEST_F(Dialogs, TypingReplacesTheFirstEditsText) {
  const int r = Run({
      [] { Script::Press('X'); },
      [] { Script::Press(VK_RETURN); },
  });
  EXPECT_EQ(r, IDOK);
  EXPECT_EQ(state.name, "x");
}

// Every way the dialog manager gives an edit the focus selects its whole text, as Windows does, so what
// the operator types replaces it; a click puts the caret where it lands instead.
TEST_F(Dialogs, AnEditGivenTheFocusByTheDialogHasItsTextSelected) {
  auto clickName = [this] {
    RECT r;
    GetWindowRect(Item(IDC_NAME), &r);
    win::Session::Current()->MouseButton(WM_LBUTTONDOWN, r.right - 3, (r.top + r.bottom) / 2);
    win::Session::Current()->MouseButton(WM_LBUTTONUP, r.right - 3, (r.top + r.bottom) / 2);
  };
  struct Case {
    const char* how;
    std::vector<std::function<void()>> reach;  // steps that bring the focus to the Name edit
    std::string typed;                          // its text after 'X', Enter
  } cases[] = {
      {"first focus", {}, "x"},
      {"Tab round the dialog", {[] { for (int i = 0; i < 6; ++i) Script::Press(VK_TAB); }}, "x"},
      {"Shift+Tab back", {[] { Script::Press(VK_TAB); }, [] { Script::PressWith(VK_SHIFT, VK_TAB); }}, "x"},
      {"its label's mnemonic", {[] { Script::Press(VK_TAB); }, [] { Script::PressWith(VK_MENU, 'N'); }}, "x"},
      {"back from a nested box",
       {[this] { MessageBox(state.dialog, "Nested", "Box", MB_OK); }, [] { Script::Press(VK_RETURN); }}, "x"},
      {"a click at its end", {[] { Script::Press(VK_TAB); }, clickName}, "publicx"},
  };
  for (const Case& c : cases) {
    state = {};
    std::vector<std::function<void()>> steps{[] {}};
    steps.insert(steps.end(), c.reach.begin(), c.reach.end());
    steps.push_back([] { Script::Press('X'); });
    steps.push_back([] { Script::Press(VK_RETURN); });
    EXPECT_EQ(Run(steps), IDOK) << c.how;
    EXPECT_EQ(state.name, c.typed) << c.how;
  }
  // A modeless dialog too, once it shows.
  HWND d = CreateDialog(kInst, "Settings", owner, SettingsProc);
  ASSERT_NE(d, 0);
  ShowWindow(d, SW_SHOWNORMAL);
  EXPECT_EQ(GetFocus(), GetDlgItem(d, IDC_NAME));
  EXPECT_EQ(SendDlgItemMessage(d, IDC_NAME, EM_GETSEL, 0, 0), MAKELONG(0, 6));
  DestroyWindow(d);
}

TEST_F(Dialogs, ArrowsMoveAndCheckInsideTheRadioGroupAndMnemonicsJump) {
  std::vector<UINT> checks;
  int mnemonicTarget = 0;
  Run({
      [] { Script::Press(VK_TAB); },
      [] { Script::Press(VK_DOWN); },
      [&] {
        // Pushes 0, 1, 0 for Fast, Slow and Off. Two more Downs go from Slow to Off and from Off
        // to Fast, which gives the fourth entry, 1.
        for (int id : {IDC_FAST, IDC_SLOW, IDC_OFF}) checks.push_back(IsDlgButtonChecked(state.dialog, id));
      },
      [] { Script::Press(VK_DOWN); },
      [] { Script::Press(VK_DOWN); },  // wraps inside the group
      [&] { checks.push_back(IsDlgButtonChecked(state.dialog, IDC_FAST)); },
      [] { Script::PressWith(VK_MENU, 'N'); },  // "&Name:" labels the edit after it
      [&] { mnemonicTarget = GetDlgCtrlID(GetFocus()); },
      [] { Script::Press(VK_ESCAPE); },
  });
  EXPECT_EQ(checks, (std::vector<UINT>{0, 1, 0, 1}));  // Down from Fast checks Slow; round again to Fast
  EXPECT_EQ(mnemonicTarget, IDC_NAME);
}

TEST_F(Dialogs, ModalLoopKeepsTimersTickingAndNests) {
  int ticks = 0;
  int inner = 0;
  // Fires about every 5 ms at the owner, which stays disabled while the dialog is up.
  UINT timer = SetTimer(owner, 9, 5, nullptr);
  user_test::OwnerHook() = [&](HWND, UINT m, WPARAM w, LPARAM, bool* handled) -> LRESULT {
    if (m == WM_TIMER && w == 9) {
      ++ticks;
      *handled = true;
    }
    return 0;
  };
  const int r = Run({
      [] {},
      // The box's own loop runs the next steps: Escape ends the box, then the dialog.
      [&] { inner = MessageBox(state.dialog, "Nested", "Box", MB_OKCANCEL | MB_ICONQUESTION); },
      [] { Script::Press(VK_ESCAPE); },
      [] { Script::Press(VK_ESCAPE); },
  });
  KillTimer(owner, timer);
  EXPECT_EQ(r, IDCANCEL);
  EXPECT_EQ(inner, IDCANCEL);
  // Both modal loops must dispatch messages for windows other than their own, or the count would
  // stand still.
  EXPECT_GT(ticks, 5);
}

TEST_F(Dialogs, MessageBoxButtonsDefaultsAndEscape) {
  // want is the button id expected back. Escape answers IDOK where OK is the sole button, and
  // MB_DEFBUTTON2 moves Enter from Yes to No.
  struct Case {
    UINT type;
    int key;
    int want;
  } cases[] = {
      {MB_OK, VK_RETURN, IDOK},
      {MB_OK, VK_ESCAPE, IDOK},
      {MB_OKCANCEL, VK_ESCAPE, IDCANCEL},
      {MB_YESNO, VK_RETURN, IDYES},
      {MB_YESNO | MB_DEFBUTTON2, VK_RETURN, IDNO},
      {MB_YESNO, 'N', IDNO},
      {MB_ABORTRETRYIGNORE | MB_DEFBUTTON3 | MB_ICONSTOP, VK_RETURN, IDIGNORE},
      {MB_RETRYCANCEL, VK_ESCAPE, IDCANCEL},
  };
  for (const Case& c : cases) {
    Script script({[] {}, [&] { Script::Press(c.key); }, [] { Script::Press(VK_ESCAPE); }});
    const int r = MessageBox(owner, "Agent 10.0.0.1 does not answer.", "SNMP", c.type);
    EXPECT_EQ(r, c.want) << std::hex << c.type << " key " << c.key;
  }
  // The boxes above may have beeped, and the check below expects exactly one beep, for the
  // exclamation icon.
  session.ClearBeeps();
  bool ownerDisabled = false;
  Script script({[&] { ownerDisabled = !IsWindowEnabled(owner); }, [] { Script::Press(VK_RETURN); }});
  EXPECT_EQ(MessageBox(0, "Task modal", "SNMP", MB_OK | MB_ICONEXCLAMATION), IDOK);
  EXPECT_TRUE(ownerDisabled);  // no owner: the task's windows are disabled while it is up
  EXPECT_TRUE(IsWindowEnabled(owner));
  EXPECT_EQ(session.Beeps(), std::vector<UINT>{MB_ICONEXCLAMATION});
}

// Where a box or a dialog opens: a message box and a DS_CENTER dialog are centred on the screen
// wherever the owner is; any other dialog's position counts from its owner's client area.
TEST_F(Dialogs, PlacementOnTheScreenAndFromTheOwner) {
  SetWindowPos(owner, 0, 150, 90, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  const int screenCx = GetSystemMetrics(SM_CXSCREEN), screenCy = GetSystemMetrics(SM_CYSCREEN);
  auto centred = [&](HWND h) {
    RECT r;
    GetWindowRect(h, &r);
    return std::abs((r.left + r.right) - screenCx) <= 1 && std::abs((r.top + r.bottom) - screenCy) <= 1;
  };
  for (HWND boxOwner : {owner, HWND(0)}) {
    bool boxCentred = false;
    Script script({[&] { boxCentred = centred(GetActiveWindow()); }, [] { Script::Press(VK_RETURN); }});
    EXPECT_EQ(MessageBox(boxOwner, "Agent 10.0.0.1 does not answer.", "SNMP", MB_OK), IDOK);
    EXPECT_TRUE(boxCentred) << "owner " << boxOwner;
  }

  HWND c = CreateDialog(kInst, "CenteredSettings", owner, SettingsProc);
  ASSERT_NE(c, 0);
  EXPECT_TRUE(centred(c));
  DestroyWindow(c);

  HWND d = CreateDialog(kInst, "Settings", owner, SettingsProc);
  ASSERT_NE(d, 0);
  POINT origin{0, 0};
  ClientToScreen(owner, &origin);
  RECT r;
  GetWindowRect(d, &r);
  const LONG units = GetDialogBaseUnits();
  EXPECT_EQ(r.left, origin.x + 10 * LOWORD(units) / 4);  // 10, 10 in dialog units from the owner's client area
  EXPECT_EQ(r.top, origin.y + 10 * HIWORD(units) / 8);
  DestroyWindow(d);
}

// With nobody to answer (a session without a display), every box is told and answered at once with its
// default button: system-modal, task-modal, owned or without an owner, none is shown nor waits.
TEST_F(Dialogs, UnattendedBoxesAnswerTheirDefaultAtOnce) {
  win::user::SetUnattendedBoxes(true);
  struct Case {
    HWND owner;
    UINT type;
    int want;
    const char* button;
  } cases[] = {
      {owner, MB_OK | MB_ICONSTOP | MB_SYSTEMMODAL, IDOK, "OK"},
      {owner, MB_YESNO | MB_DEFBUTTON2 | MB_SYSTEMMODAL, IDNO, "No"},
      {owner, MB_ABORTRETRYIGNORE | MB_DEFBUTTON3 | MB_SYSTEMMODAL, IDIGNORE, "Ignore"},
      {0, MB_OK | MB_ICONEXCLAMATION, IDOK, "OK"},  // a host box without an owner (task-modal)
      {owner, MB_OKCANCEL | MB_TASKMODAL, IDOK, "OK"},
      {owner, MB_RETRYCANCEL | MB_DEFBUTTON2, IDCANCEL, "Cancel"},
      {owner, MB_YESNOCANCEL | MB_DEFBUTTON3, IDCANCEL, "Cancel"},
  };
  for (const Case& c : cases) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(MessageBox(c.owner, "Cannot locate language support", "Fatal", c.type), c.want) << c.type;
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("tolvex: message box \"Fatal\": Cannot locate language support"), std::string::npos) << err;
    EXPECT_NE(err.find(std::string("tolvex: message box \"Fatal\" answered ") + c.button + ": "), std::string::npos)
        << err;
    EXPECT_EQ(FindWindow(nullptr, "Fatal"), 0);
    EXPECT_TRUE(IsWindowEnabled(owner));
  }
  win::user::SetUnattendedBoxes(false);
  // Attended again, a box is shown and waits for its answer.
  bool shown = false;
  Script script({[&] { shown = FindWindow(nullptr, "Task box") != 0; }, [] { Script::Press(VK_ESCAPE); }});
  EXPECT_EQ(MessageBox(owner, "Attended", "Task box", MB_OKCANCEL), IDCANCEL);
  EXPECT_TRUE(shown);
}

TEST_F(Dialogs, DialogItemHelpers) {
  // Modeless: the call returns at once, so the helpers are tested directly and no script is
  // needed.
  HWND d = CreateDialog(kInst, "Settings", owner, SettingsProc);
  ASSERT_NE(d, 0);
  SetDlgItemInt(d, IDC_NAME, static_cast<UINT>(-42), TRUE);
  BOOL ok = FALSE;
  EXPECT_EQ(static_cast<int>(GetDlgItemInt(d, IDC_NAME, &ok, TRUE)), -42);
  EXPECT_TRUE(ok);
  // Read as unsigned, the text "-42" fails on its minus sign and ok becomes FALSE.
  GetDlgItemInt(d, IDC_NAME, &ok, FALSE);
  EXPECT_FALSE(ok);
  SetDlgItemText(d, IDC_NAME, "70000");
  GetDlgItemInt(d, IDC_NAME, &ok, FALSE);
  EXPECT_FALSE(ok);  // past 16 bits
  EXPECT_EQ(IsDlgButtonChecked(d, IDC_SLOW), 1u);
  CheckDlgButton(d, IDC_FAST, 1);
  EXPECT_EQ(IsDlgButtonChecked(d, IDC_FAST), 1u);
  RECT r{0, 0, 4, 8};
  EXPECT_TRUE(MapDialogRect(d, &r));
  EXPECT_EQ(r.right, LOWORD(GetDialogBaseUnits()));  // four units across and eight down are the base units
  EXPECT_EQ(r.bottom, HIWORD(GetDialogBaseUnits()));
  EXPECT_EQ(SendMessage(d, DM_GETDEFID, 0, 0), MAKELRESULT(IDOK, DC_HASDEFID));
  // Changing the default id must also change the button's style, not just the stored number.
  SendMessage(d, DM_SETDEFID, IDC_APPLY, 0);
  EXPECT_EQ(GetWindowLong(GetDlgItem(d, IDC_APPLY), GWL_STYLE) & BS_TYPEMASK, BS_DEFPUSHBUTTON);
  EXPECT_EQ(CreateDialog(kInst, "Missing", owner, SettingsProc), 0);

  // A template's menu becomes the bar above the client area, which keeps the template's size.
  HWND plain = CreateDialog(kInst, "Settings", owner, SettingsProc);
  HWND withMenu = CreateDialog(kInst, "MenuSettings", owner, SettingsProc);
  ASSERT_TRUE(plain && withMenu);
  EXPECT_NE(GetMenu(withMenu), 0);
  RECT a, b, wa, wb;
  GetClientRect(plain, &a);
  GetClientRect(withMenu, &b);
  EXPECT_TRUE(EqualRect(&a, &b));
  GetWindowRect(plain, &wa);
  GetWindowRect(withMenu, &wb);
  // Client areas are equal, so the whole difference in height is one menu bar.
  EXPECT_EQ((wb.bottom - wb.top) - (wa.bottom - wa.top), GetSystemMetrics(SM_CYMENU));
  // Fetched before DestroyWindow, since the window can no longer be asked for it afterwards.
  const HMENU dialogMenu = GetMenu(withMenu);
  DestroyWindow(withMenu);
  EXPECT_FALSE(IsMenu(dialogMenu)) << "a window's menu goes with it";
  DestroyWindow(plain);

  // A window created without a menu takes its class menu.
  WNDCLASS wc{};
  wc.lpfnWndProc = DefWindowProc;
  wc.hInstance = kInst;
  wc.lpszClassName = "ClassMenu";
  // A resource name, looked up in the module given by hInstance, hence kInst above.
  wc.lpszMenuName = "MainMenu";
  ASSERT_TRUE(RegisterClass(&wc));
  HWND framed = CreateWindow("ClassMenu", "Menu", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, 0, 0, kInst, nullptr);
  const HMENU classMenu = GetMenu(framed);
  EXPECT_TRUE(IsMenu(classMenu));
  RECT client;
  GetClientRect(framed, &client);
  // The client rectangle starts at 0, so bottom is its height: 200 less 27 for the frame parts (4
  // + 19 + 4) and less the menu bar.
  EXPECT_EQ(client.bottom, 200 - 4 - 19 - GetSystemMetrics(SM_CYMENU) - 4);
  DestroyWindow(framed);
  EXPECT_FALSE(IsMenu(classMenu));
  // A class can be unregistered only when no window of it is left, so the window goes first.
  UnregisterClass("ClassMenu", kInst);
  DestroyWindow(d);
}

// A dialog whose template and owner would put it past an edge of the screen opens whole on it; one
// that fits stays where they put it.
TEST_F(Dialogs, ADialogOpensWholeOnTheScreen) {
  const int screenCx = GetSystemMetrics(SM_CXSCREEN), screenCy = GetSystemMetrics(SM_CYSCREEN);
  struct Case {
    int ownerX, ownerY;
    bool moves;
  };
  const Case cases[] = {{100, 80, false}, {100, screenCy - 60, true}, {screenCx - 50, 80, true},
                        {screenCx - 50, screenCy - 60, true}};
  for (const Case& c : cases) {
    SetWindowPos(owner, 0, c.ownerX, c.ownerY, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    HWND d = CreateDialog(kInst, "Settings", owner, SettingsProc);
    ASSERT_NE(d, 0);
    RECT r;
    GetWindowRect(d, &r);
    EXPECT_GE(r.left, 0);
    EXPECT_GE(r.top, 0);
    EXPECT_LE(r.right, screenCx) << "owner at " << c.ownerX << ", " << c.ownerY;
    EXPECT_LE(r.bottom, screenCy) << "owner at " << c.ownerX << ", " << c.ownerY;
    POINT origin{0, 0};
    ClientToScreen(owner, &origin);
    const LONG units = GetDialogBaseUnits();
    const bool placed = r.left == origin.x + 10 * LOWORD(units) / 4 && r.top == origin.y + 10 * HIWORD(units) / 8;
    EXPECT_EQ(placed, !c.moves) << "owner at " << c.ownerX << ", " << c.ownerY;
    DestroyWindow(d);
  }
}

}  // namespace
