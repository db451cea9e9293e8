// The trap browser's boxes with the texts of LOGVIEW's language library and the host's help.
#include <gtest/gtest.h>

#include "browser_boxes.h"
#include "help_pair.h"
#include "hostobjects.h"
#include "hubx_host.h"
#include "ini_access.h"
#include "object_directory.h"
#include "win_session.h"

namespace {

struct Shown {
  HWND owner;
  std::string text, caption;
  UINT style;
  DWORD helpId, context;  // the help pair while the box was up
};
std::vector<Shown> shown;
int answer = IDOK;

int Record(HWND owner, LPCSTR text, LPCSTR caption, UINT style) {
  const hostobjects::HelpState help = hostobjects::Help();
  shown.push_back({owner, text, caption, style, help.helpId, help.context});
  return answer;
}

class BrowserBoxes : public ::testing::Test {
 protected:
  void SetUp() override {
    hubx::Reset();
    ASSERT_TRUE(hostobjects::RegisterHostClasses());
    language_ = LoadLibrary(LANG_DIR "/LOGVIEW_.QVL");
    ASSERT_GT(language_, 32);
    qv::SetResourceModule(language_);
    qv::SetMessageBoxProc(&Record);
    shown.clear();
    answer = IDOK;
    win::user::RegisterStandardClasses();
    owner_ = CreateWindow("STATIC", "Browser", WS_OVERLAPPED, 0, 0, 100, 100, 0, 0, 0, nullptr);
  }
  void TearDown() override {
    DestroyWindow(owner_);
    qv::SetMessageBoxProc(nullptr);
    qv::SetResourceModule(0);
    FreeLibrary(language_);
    hostobjects::ShutDownHostClasses();
    hubx::DispatchPosts();
    hubx::Reset();
  }
  win::Session session;
  HINSTANCE language_ = 0;
  HWND owner_ = 0;
};

TEST_F(BrowserBoxes, TheUpgradeQuestionWithTheLanguageTexts) {
  answer = IDCANCEL;
  EXPECT_EQ(BrowserHelpBoxHwndIdF(0, 0, 0, MB_OKCANCEL | MB_ICONSTOP, 0, 5, 16), IDCANCEL);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].caption, "Trap Browser");
  EXPECT_EQ(shown[0].text, browser_boxes::Loaded(16));
  EXPECT_NE(shown[0].text.find("QVTRAP2.DAT"), std::string::npos);
  EXPECT_EQ(shown[0].style, 0x11u | qv::kTaskModal) << "no owner: task-modal";
}

TEST_F(BrowserBoxes, FormatsAreCheckedAgainstTheirArguments) {
  BrowserMsgBoxHwndF(MB_ICONEXCLAMATION, 0, "ColorDatabase", browser_boxes::Loaded(769).c_str(), "QVTRAP2.DAT", 9,
                     36);
  EXPECT_EQ(shown.back().text, "The table QVTRAP2.DAT has a second first colour column (field 9, type 36).");
  // A text whose directives do not match is shown as it stands, never formatted with the arguments.
  BrowserMsgBoxHwndF(MB_OK, 0, "x", "%s and %s", 5);
  EXPECT_EQ(shown.back().text, "%s and %s");
  // At most 511 characters.
  BrowserMsgBoxHwndF(MB_OK, 0, "x", "%s", std::string(2000, 'a').c_str());
  EXPECT_EQ(shown.back().text.size(), 511u);
  EXPECT_EQ(shown.back().caption, "x");
}

TEST_F(BrowserBoxes, AnOwnerWindowOrObjectAndNullCaptions) {
  CWnd* object = CWnd::FromHandle(owner_);
  BrowserMsgBoxF(MB_OK, object, nullptr, "%d traps", 3);
  EXPECT_EQ(shown.back().owner, owner_);
  EXPECT_EQ(shown.back().caption, "");
  EXPECT_EQ(shown.back().text, "3 traps");
  EXPECT_EQ(shown.back().style, static_cast<UINT>(MB_OK)) << "an owner: not task-modal";
  BrowserMsgBoxIdF(MB_OK, nullptr, 5, 3);
  EXPECT_EQ(shown.back().owner, 0);
  EXPECT_EQ(shown.back().caption, "Trap Browser");
  EXPECT_EQ(shown.back().text, browser_boxes::Loaded(3));
  BrowserMsgBox(owner_, nullptr, "plain", MB_YESNO);
  EXPECT_EQ(shown.back().style, static_cast<UINT>(MB_YESNO));
  EXPECT_STREQ(BrowserLoadString(60000).get(), "") << "a missing text is empty";
}

TEST_F(BrowserBoxes, AHelpBoxShowsItsContextWhileItIsUp) {
  const DWORD help = GetInstanceOfClass("Help Manager Class", 0);
  ASSERT_NE(help, 0u);
  SetHelpPair(help, {3, 99});
  BrowserHelpBoxIdF(help, 7, 0x8901, MB_OK, CWnd::FromHandle(owner_), 5, 18, 42ul);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].helpId, 7u);
  EXPECT_EQ(shown[0].context, 0x8901u);
  EXPECT_EQ(shown[0].text, "Upgrading the trap file: 42 %");
  EXPECT_EQ(hostobjects::Help().helpId, 3u) << "the operator's pair comes back";
  EXPECT_EQ(hostobjects::Help().context, 99u);
}

}  // namespace
