// The 3-D dialogs on the session's USER and CTL3D, with the host's help and window-map objects.
#include "c3d_dialogs.h"
#include "ctl3d_calls.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gsend.h"
#include "hostobjects.h"
#include "hubx_host.h"
#include "ini_access.h"
#include "message_box.h"
#include "object_directory.h"
#include "om_messages.h"
#include "qvl_container.h"
#include "win_resource_layouts.h"
#include "win_session.h"
#include "windows.h"

#ifndef CTL3D_MODULE_DIR
#error CTL3D_MODULE_DIR names the folder of the CTL3D module
#endif

namespace {

namespace res = win::res;
constexpr HINSTANCE kLibrary = 0x4325;  // the language library holding the templates
constexpr UINT kStatic = 100;

// Builds the smallest dialog the tests need, one static text and a default OK button, as the
// encoded bytes of a dialog resource.
std::vector<uint8_t> Template(const char* caption) {
  res::DialogTemplate t;
  t.style = WS_POPUP | WS_CAPTION | DS_MODALFRAME;
  t.cx = 160;
  t.cy = 80;
  t.caption = caption;
  res::DialogItem label;
  label.style = WS_VISIBLE | SS_LEFT;
  label.x = label.y = 8;
  label.cx = 100;
  label.cy = 10;
  label.id = kStatic;
  label.className = "STATIC";
  label.text.kind = res::NameOrId::kName;
  label.text.name = "Community:";
  // Copied from the label, so OK keeps its x position and the kind of its text; whatever differs
  // is set below.
  res::DialogItem ok = label;
  ok.style = WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON;
  ok.y = 50;
  ok.cx = 40;
  ok.cy = 14;
  ok.id = IDOK;
  ok.className = "BUTTON";
  ok.text.name = "OK";
  t.items = {label, ok};
  return res::EncodeDialog(t);
}

struct Box {
  std::string text;
  HWND owner;
  HelpPair pair;  // the help object's pair while the box was up
};
// Global because the message box procedure is a plain function without a context argument. SetUp
// empties it, so each test counts its own boxes.
std::vector<Box> boxes;
// Stands in for a real box and answers OK at once. The help pair is read inside the call, the one
// moment at which the box's own context is in force.
int RecordBox(HWND owner, LPCSTR text, LPCSTR, UINT) {
  hostobjects::HelpState help = hostobjects::Help();
  boxes.push_back({text, owner, {help.helpId, help.context}});
  return IDOK;
}

HelpPair Now() {
  hostobjects::HelpState help = hostobjects::Help();
  return {help.helpId, help.context};
}

// Gives each test a fresh session with CTL3D loaded, the host classes registered, a known help
// pair, the dialog template in the language library and a visible parent window. Message boxes are
// diverted to RecordBox.
class Dialogs3D : public ::testing::Test {
 protected:
  void SetUp() override {
    // The host loads CTL3D from where it is installed; the dialogs then find it by its name.
    ctl3d_ = LoadLibrary(CTL3D_MODULE_DIR "/ctl3d.so");
    // LoadLibrary reports failure by a value up to 32, so a test for zero would not be enough.
    ASSERT_GT(ctl3d_, 32);
    hubx::Reset();
    ASSERT_TRUE(hostobjects::RegisterHostClasses());
    help_ = GetInstanceOfClass("Help Manager Class", 0);
    // The tests look for context 99 again at the end to see that a dialog gave the pair back, or
    // never touched it.
    SetHelpPair(help_, {3, 99});  // what the operator had before
    std::vector<uint8_t> image = win::qvl::Write({{{5, ""}, {0, "SETTINGS"}, Template("Settings")}});
    std::string error;
    ASSERT_TRUE(win::AttachModuleResources(kLibrary, image.data(), image.size(), &error)) << error;
    qv::SetResourceModule(kLibrary);
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "Frame";
    RegisterClass(&wc);
    frame_.Attach(CreateWindow("Frame", "Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400, 300, 0, 0, 0, nullptr));
    boxes.clear();
    qv::SetMessageBoxProc(&RecordBox);
  }
  void TearDown() override {
    // Undoes SetUp from the users down to what they use: the frame goes before the resources and
    // host classes, and CTL3D is released before its library is freed.
    qv::SetMessageBoxProc(nullptr);
    ::DestroyWindow(frame_.Detach());
    qv::SetResourceModule(0);
    win::DetachModuleResources(kLibrary);
    hostobjects::ShutDownHostClasses();
    hubx::DispatchPosts();
    hubx::Reset();
    qv::ctl3d::Release();
    FreeLibrary(ctl3d_);
    UnregisterClass("Frame", 0);
    win::user::UnregisterStandardClasses();
    // Runs last, so whatever the session still lists has outlived the whole teardown and fails the
    // test.
    for (const std::string& leak : session_.LeakReport()) ADD_FAILURE() << leak;
  }
  // Declared first, so the session is built before the other members and destroyed after them.
  win::Session session_;
  HINSTANCE ctl3d_ = 0;
  CWnd frame_;
  DWORD help_ = 0;
};

// A modal dialog that, once up, runs `steps` from its own timer and then presses OK (unless a
// step ended it).
class Scripted : public C3DModalDialog {
 public:
  using C3DModalDialog::C3DModalDialog;
  std::vector<std::function<void(Scripted&)>> steps;
  bool pressOk = true;
  BOOL OnInitDialog() override {
    BOOL r = C3DModalDialog::OnInitDialog();
    // DoModal does not return while the dialog is up, so the steps have to run from inside its
    // message loop; the timer brings them there.
    SetTimer(1, 10, nullptr);
    return r;
  }
  void OnTimer(UINT) override {
    // Killed before the steps run, so that a step which handles messages cannot start them a
    // second time.
    KillTimer(1);
    for (auto& step : steps) step(*this);
    if (pressOk) SendMessage(WM_COMMAND, IDOK);
  }

 protected:
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(Scripted, C3DModalDialog)
  ON_WM_TIMER()
END_MESSAGE_MAP()

TEST_F(Dialogs3D, AModalDialogHoldsItsHelpPairAndItsBoxesTheirOwnContexts) {
  Scripted dialog("Settings", &frame_, help_, 7, 0x8101);
  HelpPair during{}, afterBox{};
  bool look = false;
  HWND window = 0;
  // The step captures locals by reference, which holds because DoModal returns before they go out
  // of scope.
  dialog.steps = {[&](Scripted& d) {
    window = d.m_hWnd;
    during = Now();
    look = win::user::HasCtl3dLook(d.m_hWnd);
    // The box gets a context of its own, 0x8333, so its pair can be told from the dialog's 0x8101
    // while it is up and afterwards.
    EXPECT_EQ(d.MessageBox(0x8333, "Not a hex string.", "Settings", MB_OK), IDOK);
    afterBox = Now();
    d.SendMessage(WM_COMMAND, 8);  // Help: the help object shows help for the dialog's pair
  }};
  EXPECT_EQ(dialog.DoModal(), 1);
  EXPECT_TRUE(look) << "CTL3D's look";
  EXPECT_EQ(during.helpId, 7u);
  EXPECT_EQ(during.context, 0x8101u);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].owner, window) << "the dialog owns its boxes";
  EXPECT_EQ(boxes[0].pair.helpId, 7u);
  EXPECT_EQ(boxes[0].pair.context, 0x8333u) << "the box's own context while it is up";
  EXPECT_EQ(afterBox.context, 0x8101u) << "the dialog's after the box";
  // Compares the whole list, so a second help request would fail as well as a wrong pair.
  EXPECT_EQ(hostobjects::Help().shown, (std::vector<std::pair<DWORD, DWORD>>{{7, 0x8101}}));
  EXPECT_EQ(Now().helpId, 3u) << "the operator's pair after the dialog";
  EXPECT_EQ(Now().context, 99u);
}

TEST_F(Dialogs3D, AModalDialogWithoutHelpLeavesItsParentUsableAfterwards) {
  Scripted dialog("Settings", &frame_, 0, 0, 0);
  bool parentDisabled = false;
  // Looked at while the dialog is up; the checks after DoModal see only the state it left behind.
  dialog.steps = {[&](Scripted&) { parentDisabled = !frame_.IsWindowEnabled(); }};
  EXPECT_EQ(dialog.DoModal(), 1);
  EXPECT_TRUE(parentDisabled);
  EXPECT_TRUE(frame_.IsWindowEnabled());
  EXPECT_EQ(Now().context, 99u) << "no help object: the pair is not touched";
}

TEST_F(Dialogs3D, CancelEndsWith2AndColoursComeFromCtl3d) {
  Scripted dialog("Settings", &frame_, help_, 7, 0x8101);
  LRESULT brush = 0;
  dialog.steps = {[&](Scripted& d) {
    HDC dc = ::GetDC(d.m_hWnd);
    brush = d.SendMessage(WM_CTLCOLOR, dc, MAKELPARAM(::GetDlgItem(d.m_hWnd, kStatic), CTLCOLOR_STATIC));
    EXPECT_EQ(brush, win::user::Ctl3dColor(dc, CTLCOLOR_STATIC));
    ::ReleaseDC(d.m_hWnd, dc);
    // Ends the dialog from within the step, so pressOk is switched off to keep OnTimer from
    // sending IDOK afterwards.
    d.SendMessage(WM_COMMAND, IDCANCEL);
    d.pressOk = false;
  }};
  // OK ends a dialog with 1 in the tests above, so 2 shows that it was Cancel that closed this
  // one.
  EXPECT_EQ(dialog.DoModal(), 2);
  EXPECT_NE(brush, 0);
  EXPECT_EQ(Now().context, 99u);
}

// Reports its own destruction through a flag in the test, since the object cannot be asked once it
// has deleted itself. The flag must outlive the dialog.
class Modeless : public C3DDialog {
 public:
  Modeless(DWORD help, DWORD owner, bool* deleted) : C3DDialog(help, owner, 7, 0x8102), deleted_(deleted) {}
  ~Modeless() override { *deleted_ = true; }
  bool* deleted_;
};

TEST_F(Dialogs3D, AModelessDialogIsAnnouncedMappedAndDeletesItselfWhenGone) {
  constexpr DWORD kOwner = 0x1234;
  bool deleted = false;
  // Made with new and not deleted here: the dialog deletes itself when its window is destroyed.
  // The pointer must not be used after that, so the window handle is kept separately.
  auto* dialog = new Modeless(help_, kOwner, &deleted);
  ASSERT_TRUE(dialog->Create("Settings", &frame_));
  HWND window = dialog->m_hWnd;
  EXPECT_TRUE(win::user::HasCtl3dLook(window));
  EXPECT_EQ(hostobjects::HwndMapObject(window), kOwner);
  EXPECT_EQ(hostobjects::Host().dialogs, std::vector<HWND>{window});
  EXPECT_TRUE(frame_.IsWindowEnabled()) << "with help the parent stays usable";

  dialog->SendMessage(WM_COMMAND, 9);  // help at the cursor: none outside the help mode
  dialog->ShowHelp();
  EXPECT_EQ(hostobjects::Help().shown, (std::vector<std::pair<DWORD, DWORD>>{{7, 0x8102}, {7, 0x8102}}));
  dialog->MessageBox(0x8200, "Agent gone.", "SNMP", MB_OK);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].pair.context, 0x8200u);
  // The box put its own context in force for a moment; now the operator's is back, although the
  // modeless dialog is still up.
  EXPECT_EQ(Now().context, 99u);

  ::DestroyWindow(window);
  EXPECT_TRUE(deleted);
  // The map is asked with the saved handle, to see that no entry for the dead window stays behind.
  EXPECT_EQ(hostobjects::HwndMapObject(window), 0u);
  EXPECT_TRUE(hostobjects::Host().dialogs.empty());
}

TEST_F(Dialogs3D, AModelessDialogWithoutOwnerOrHelpIsNotMappedAndGivesItsParentBack) {
  bool deleted = false;
  auto* dialog = new Modeless(0, 0, &deleted);
  ASSERT_TRUE(dialog->Create("Settings", &frame_));
  HWND window = dialog->m_hWnd;
  EXPECT_EQ(hostobjects::HwndMapObject(window), 0u);
  EXPECT_TRUE(hostobjects::Host().dialogs.empty());
  EXPECT_FALSE(frame_.IsWindowEnabled()) << "without help the parent waits for the dialog";
  ::DestroyWindow(window);
  EXPECT_TRUE(deleted);
  EXPECT_TRUE(frame_.IsWindowEnabled());
}

TEST_F(Dialogs3D, TheApplicationObjectTurnsCtl3dOnAndOffAndTheHookAlwaysAnswers0) {
  {
    // The inner block ends the application object's life before the last check, which expects new
    // dialogs to come without the look again.
    C3DWinApp app("SAMPLE");
    EXPECT_TRUE(app.InitInstance());
    EXPECT_TRUE(win::user::Ctl3dForNewDialogs());
    HWND plain = ::CreateDialog(kLibrary, "Settings", 0, nullptr);
    ASSERT_NE(plain, 0);
    // CTL3D is on for new dialogs, so the look is taken off first; otherwise finding it later
    // would prove nothing about the hook.
    win::user::SetCtl3dLook(plain, false);
    // The hook has to answer 0 for each message, including the first, WM_INITDIALOG, on which it
    // gives the look.
    for (UINT message : {UINT{WM_INITDIALOG}, UINT{WM_COMMAND}, UINT{WM_CTLCOLOR}, UINT{WM_DESTROY}})
      EXPECT_EQ(OPENHOOK(plain, message, 0, 0), 0u) << message;
    EXPECT_TRUE(win::user::HasCtl3dLook(plain)) << "WM_INITDIALOG gave the common dialog CTL3D's look";
    // A control of a plain window is given the look on its own.
    HWND edit = ::CreateWindow("EDIT", "", WS_CHILD | WS_VISIBLE, 8, 30, 80, 12, frame_.m_hWnd, 0, 0, nullptr);
    ASSERT_NE(edit, 0);
    // Taken off here too, so that the look found below can only come from SubclassControl.
    win::user::SetCtl3dLook(edit, false);
    EXPECT_TRUE(qv::ctl3d::SubclassControl(edit));
    EXPECT_TRUE(win::user::HasCtl3dLook(edit));
    ::DestroyWindow(edit);
    ::DestroyWindow(plain);
    EXPECT_EQ(app.ExitInstance(), 0);
  }
  EXPECT_FALSE(win::user::Ctl3dForNewDialogs());
}

}  // namespace
