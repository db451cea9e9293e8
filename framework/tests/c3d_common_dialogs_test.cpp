// The 3-D common dialogs on the session's USER and CTL3D, with the host's help object.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "../../platform/win/user/tests/script.h"
#include "c3d_dialogs.h"
#include "ctl3d_calls.h"
#include "gsend.h"
#include "hostobjects.h"
#include "hubx_host.h"
#include "object_directory.h"
#include "om_messages.h"
#include "temp_dir.h"
#include "win_paths.h"
#include "win_session.h"
#include "windows.h"

#ifndef CTL3D_MODULE_DIR
#error CTL3D_MODULE_DIR names the folder of the CTL3D module
#endif

namespace {

using user_test::Script;
using Pairs = std::vector<std::pair<DWORD, DWORD>>;

HWND Top() { return GetActiveWindow(); }
bool Shown(int id) { return (GetWindowLong(GetDlgItem(Top(), id), GWL_STYLE) & WS_VISIBLE) != 0; }
// In 16-bit Windows WM_COMMAND carries the control's id alone in wParam, and in lParam its handle
// in the low word and the notification in the high word.
void Click(int id) { SendMessage(Top(), WM_COMMAND, id, MAKELPARAM(GetDlgItem(Top(), id), BN_CLICKED)); }
std::pair<DWORD, DWORD> Now() { return {hostobjects::Help().helpId, hostobjects::Help().context}; }

// What a step saw of the common dialog that was up.
struct Seen {
  bool look = false, helpButton = false;
};
// Reads the active window, so it must run in a script step, while the dialog to be looked at is on
// top.
Seen Look() { return {win::user::HasCtl3dLook(Top()), Shown(pshHelp)}; }

class CommonDialogs3D : public ::testing::Test {
 protected:
  void SetUp() override {
    win::SetWindowsDirectoryFolder(windir_.Path());
    ctl3d_ = LoadLibrary(CTL3D_MODULE_DIR "/ctl3d.so");
    ASSERT_GT(ctl3d_, 32);
    hubx::Reset();
    ASSERT_TRUE(hostobjects::RegisterHostClasses());
    help_ = GetInstanceOfClass("Help Manager Class", 0);
    SetHelpPair(help_, {3, 99});  // what the operator had before
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "Frame";
    ASSERT_TRUE(RegisterClass(&wc));
    ASSERT_TRUE(frame_.CreateEx(0, "Frame", "Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400, 300, 0, 0));
  }
  // The frame goes before its class, remaining posts are dispatched before the hub is reset, and
  // CTL3D is released before its library is freed. The leak report comes last, because whatever is
  // still held at that point counts as a leak.
  void TearDown() override {
    frame_.DestroyWindow();
    CWnd::DeleteTempMap();
    hostobjects::ShutDownHostClasses();
    hubx::DispatchPosts();
    hubx::Reset();
    qv::ctl3d::Release();
    FreeLibrary(ctl3d_);
    UnregisterClass("Frame", 0);
    win::user::UnregisterStandardClasses();
    for (const std::string& leak : session_.LeakReport()) ADD_FAILURE() << leak;
  }
  win::Session session_;
  TempDir windir_{"c3dcommon"};
  // Built from windir_, so it must be declared after it. The dialogs are given a pointer into this
  // string, which therefore has to live as long as they do.
  const std::string folder_ = win::WindowsPathOf(windir_.Path());
  HINSTANCE ctl3d_ = 0;
  CWnd frame_;
  DWORD help_ = 0;
};

TEST_F(CommonDialogs3D, AFileDialogWithHelpHoldsItsPairForItsLifeAndHelpGoesToTheHelpObject) {
  {
    // The inner block ends the dialog's life before the last check: the pair is given back when
    // the object is destroyed, and closing the dialog alone leaves it at {7, 0x8101}.
    C3DFileDialog dialog(TRUE, NULL, NULL, OFN_HIDEREADONLY, "All Files (*.*)|*.*||", &frame_, help_, 7, 0x8101);
    EXPECT_EQ(Now(), (std::pair<DWORD, DWORD>{7, 0x8101})) << "from construction";
    dialog.m_ofn.lpstrInitialDir = folder_.c_str();
    Seen seen;
    // The script's steps run inside DoModal. Help leaves the dialog open, so a separate step has
    // to press Escape.
    Script script({[&] {
                     seen = Look();
                     Click(pshHelp);
                   },
                   [] { Script::Press(VK_ESCAPE); }});
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_TRUE(seen.look) << "CTL3D's look from OPENHOOK";
    EXPECT_TRUE(seen.helpButton);
    EXPECT_EQ(hostobjects::Help().shown, (Pairs{{7, 0x8101}})) << "Help sent OM_HELP_COMMAND";
    EXPECT_EQ(Now(), (std::pair<DWORD, DWORD>{7, 0x8101})) << "until the object goes";
  }
  EXPECT_EQ(Now(), (std::pair<DWORD, DWORD>{3, 99}));
}

TEST_F(CommonDialogs3D, APrintDialogAndItsSetupBothLook3DAndTakeHelp) {
  {
    C3DPrintDialog dialog(FALSE, PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOPAGENUMS | PD_HIDEPRINTTOFILE | PD_NOSELECTION,
                          &frame_, help_, 7, 0x8102);
    EXPECT_EQ(Now(), (std::pair<DWORD, DWORD>{7, 0x8102}));
    Seen print, setup;
    std::string setupCaption;
    // Four steps for two nested dialogs: the first opens the setup, the second looks at it and
    // asks for help, the third closes it and the fourth cancels the print dialog.
    Script script({[&] {
                     print = Look();
                     Click(psh1);  // Setup...: its modal loop runs the next steps
                   },
                   [&] {
                     char caption[32] = "";
                     GetWindowText(Top(), caption, sizeof caption);
                     setupCaption = caption;
                     setup = Look();
                     Click(pshHelp);
                   },
                   [] { Script::Press(VK_ESCAPE); }, [] { Script::Press(VK_ESCAPE); }});
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_TRUE(print.look);
    EXPECT_TRUE(print.helpButton);
    EXPECT_EQ(setupCaption, "Print Setup");
    EXPECT_TRUE(setup.look) << "the setup hook is OPENHOOK too";
    EXPECT_TRUE(setup.helpButton);
    // Help was clicked in the setup dialog alone, yet the pair is that of the print dialog: both
    // share one.
    EXPECT_EQ(hostobjects::Help().shown, (Pairs{{7, 0x8102}}));
  }
  EXPECT_EQ(Now(), (std::pair<DWORD, DWORD>{3, 99}));
}

TEST_F(CommonDialogs3D, WithoutAHelpObjectNothingOfHelpIsTouched) {
  {
    // No help arguments are given, so the Help button is expected to stay hidden and the pair to
    // stay as it was.
    C3DFileDialog dialog(FALSE, "txt", "report", OFN_HIDEREADONLY, NULL, &frame_);
    dialog.m_ofn.lpstrInitialDir = folder_.c_str();
    Seen seen;
    Script script({[&] { seen = Look(); }, [] { Script::Press(VK_ESCAPE); }});
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_TRUE(seen.look);
    EXPECT_FALSE(seen.helpButton);
  }
  // A dialog of plain GetOpenFileName with the hook: the look, and a Help that reaches no object.
  char file[260] = "";
  OPENFILENAME ofn{};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = frame_.m_hWnd;
  // The buffer doubles as the initial file name, so it must start as an empty string.
  ofn.lpstrFile = file;
  ofn.nMaxFile = sizeof file;
  ofn.lpstrInitialDir = folder_.c_str();
  ofn.Flags = OFN_ENABLEHOOK | OFN_SHOWHELP | OFN_HIDEREADONLY;
  ofn.lpfnHook = &OPENHOOK;
  Seen plain;
  Script script({[&] {
                   plain = Look();
                   Click(pshHelp);
                 },
                 [] { Script::Press(VK_ESCAPE); }});
  EXPECT_FALSE(GetOpenFileName(&ofn));
  EXPECT_TRUE(plain.look);
  // Covers both dialogs above: the second was opened with OFN_SHOWHELP and its Help was clicked,
  // but nothing reached the help object.
  EXPECT_TRUE(hostobjects::Help().shown.empty());
  EXPECT_EQ(Now(), (std::pair<DWORD, DWORD>{3, 99}));
}

TEST(C3DClasses, AreKnownToTheClassLibraryByName) {
  const std::pair<const char*, CRuntimeClass*> cases[] = {
      {"C3DWinApp", RUNTIME_CLASS(CWinApp)},         {"C3DDialog", RUNTIME_CLASS(CDialog)},
      {"C3DModalDialog", RUNTIME_CLASS(CModalDialog)}, {"C3DFileDialog", RUNTIME_CLASS(CFileDialog)},
      {"C3DPrintDialog", RUNTIME_CLASS(CPrintDialog)},
  };
  for (const auto& [name, base] : cases) {
    // A name that is not registered comes back as null, so this is checked before the base class
    // is read.
    CRuntimeClass* cls = CRuntimeClass::FromName(name);
    ASSERT_NE(cls, nullptr) << name;
    EXPECT_EQ(cls->m_pBaseClass, base) << name;
  }
}

}  // namespace
