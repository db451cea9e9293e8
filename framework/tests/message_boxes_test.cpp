/*
 * Checks the captions, texts and style bits that the box helpers pass on, and then how real boxes
 * treat the other windows of the task. The MessageBoxes tests install Record as the message box
 * procedure, so nothing is shown and made-up owner handles will do; their language texts come from
 * a string block attached to a made-up module. The last test uses no recorder: its boxes run on a
 * window session, where BoxAnswers answers them and watches a second window.
 */
#include "message_boxes.h"

#include <gtest/gtest.h>

#include "box_answers.h"
#include "ini_access.h"
#include "qvl_container.h"
#include "win_resource_layouts.h"
#include "win_session.h"
#include "windows.h"

namespace {

struct Shown {
  HWND owner;
  std::string text, caption;
  UINT style;
};
std::vector<Shown> shown;

// The fixed answer 7 lets the tests see that a helper returns the box's answer unchanged.
int Record(HWND owner, LPCSTR text, LPCSTR caption, UINT style) {
  shown.push_back({owner, text, caption, style});
  return 7;
}

class MessageBoxes : public ::testing::Test {
 protected:
  static constexpr HINSTANCE kLibrary = 0x4324;
  void SetUp() override {
    shown.clear();
    qv::SetMessageBoxProc(&Record);
    win::res::StringBlock texts{};
    texts[0] = "Thresholds";
    texts[1] = "Trap Manager";
    texts[2] = "Cannot reach %s (status %d).";
    texts[3] = "Expected a number: %d";
    std::vector<uint8_t> image = win::qvl::Write({{{6, ""}, {1, ""}, win::res::EncodeStringBlock(texts)}});
    std::string error;
    // The module handle is no loaded library; attaching the image is what makes texts 0 to 3
    // available under it.
    ASSERT_TRUE(win::AttachModuleResources(kLibrary, image.data(), image.size(), &error)) << error;
    qv::SetResourceModule(kLibrary);
  }
  void TearDown() override {
    qv::SetMessageBoxProc(nullptr);
    qv::SetResourceModule(0);
    win::DetachModuleResources(kLibrary);
  }
};

TEST_F(MessageBoxes, CaptionsStylesAndModality) {
  struct Case {
    const char* what;
    int answer;
    const char* caption;
    UINT style;
  };
  // The boxes are called while this table is being initialised. A braced list is evaluated from
  // left to right, so row i matches shown[i]; the calls must stay inside the braces and in this
  // order.
  const Case cases[] = {
      {"MsgBox", MsgBox(0, nullptr, "plain", qv::kOk), "", qv::kOk | qv::kTaskModal},
      {"MsgBoxF", MsgBoxF(5, "Caption", "n=%d", 4), "Caption", qv::kIconExclamation},
      {"WarningBoxFYesNo", WarningBoxFYesNo(5, "sure?"), "WARNING", qv::kIconExclamation | qv::kYesNo},
      {"QuestionBoxF", QuestionBoxF(5, "Q", "?"), "Q", qv::kIconQuestion | qv::kYesNo},
      {"InfoBoxFRetryCancel", InfoBoxFRetryCancel(5, "I", "x"), "I", qv::kIconInformation | qv::kRetryCancel},
  };
  // Has to stop the test on a mismatch, because the loop uses the index of shown for cases as
  // well.
  ASSERT_EQ(shown.size(), std::size(cases));
  for (size_t i = 0; i < shown.size(); ++i) {
    EXPECT_EQ(cases[i].answer, 7) << cases[i].what;
    EXPECT_EQ(shown[i].caption, cases[i].caption) << cases[i].what;
    EXPECT_EQ(shown[i].style, cases[i].style) << cases[i].what << ": without an owner task-modal, else not";
  }
  EXPECT_EQ(shown[1].text, "n=4");
}

TEST_F(MessageBoxes, FormattedTextsAreCutAt511Characters) {
  std::string longText(600, 'x');
  // The format gives 601 characters; the first 511 are kept, so the exclamation mark is lost.
  MsgBoxF(5, "C", "%s!", longText.c_str());
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text.size(), 511u);
}

TEST_F(MessageBoxes, LanguageTextsAreCheckedAgainstTheirArguments) {
  // The caption is text 1 and the format text 2. The arguments fit %s and %d, so the text is
  // formatted.
  MsgBoxId(5, 1, 2, "agent", 258);
  WarningBoxId(0, 3, "not a number");  // %d with a string: shown as it stands
  // A box appears even without its format, with an empty text, so the operator still gets an
  // answer to give.
  MsgBoxId(5, 1, 99, 1);               // a missing format
  InfoBoxId(5, 0, 2, "agent", 5);      // text 0 is a caption like any other
  ASSERT_EQ(shown.size(), 4u);
  EXPECT_EQ(shown[0].caption, "Trap Manager");
  EXPECT_EQ(shown[0].text, "Cannot reach agent (status 258).");
  EXPECT_EQ(shown[1].caption, "WARNING");
  EXPECT_EQ(shown[1].text, "Expected a number: %d");
  EXPECT_EQ(shown[2].text, "");
  EXPECT_EQ(shown[3].caption, "Thresholds");
  EXPECT_EQ(shown[3].style, qv::kIconInformation | qv::kOk);
  char* text = LoadStringAlloc(1, 0);
  ASSERT_NE(text, nullptr);
  EXPECT_STREQ(text, "Trap Manager");
  // The caller owns the copy and has to release it with delete[].
  delete[] text;
}

// The boxes as USER shows them: one without an owner keeps every window of the task waiting, one
// with an owner (a class-library window) only its owner.
TEST(BoxesOnTheSession, WithoutAnOwnerTheBoxIsTaskModalWithOneItIsNot) {
  win::Session session;
  WNDCLASS wc{};
  wc.lpfnWndProc = DefWindowProc;
  wc.lpszClassName = "BoxFrame";
  ASSERT_TRUE(RegisterClass(&wc));
  // Wraps a window handle so that the overload taking a class-library window can be called with
  // it.
  CWnd owner;
  owner.Attach(CreateWindow("BoxFrame", "Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100, 0, 0, 0, nullptr));
  HWND other = CreateWindow("BoxFrame", "Other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 120, 200, 100, 0, 0, 0, nullptr);
  {
    // Answers each box with the Return key and notes whether other, which owns neither box, was
    // disabled meanwhile. The block ends the watching before the windows are destroyed.
    fw_test::BoxAnswers answers(VK_RETURN, other);
    EXPECT_EQ(MsgBox(nullptr, "Alarms", "no owner", MB_OK), IDOK);
    EXPECT_EQ(MsgBoxF(&owner, "Alarms", "owned by %s", "the agent window"), IDOK);
    ASSERT_EQ(answers.boxes.size(), 2u);
    EXPECT_TRUE(answers.boxes[0].watchedDisabled) << "task-modal";
    EXPECT_FALSE(answers.boxes[1].watchedDisabled) << "application-modal: only the owner waits";
    EXPECT_EQ(answers.boxes[1].caption, "Alarms");
    EXPECT_TRUE(answers.Has(answers.boxes[1], "owned by the agent window"));
  }
  // A task-modal box disables the other windows only for its own duration; both must be usable
  // again.
  EXPECT_TRUE(IsWindowEnabled(other));
  EXPECT_TRUE(owner.IsWindowEnabled());
  // Detach first, so that the wrapper no longer holds the handle when it is destroyed at the end
  // of the test.
  DestroyWindow(owner.Detach());
  DestroyWindow(other);
  UnregisterClass("BoxFrame", 0);
  // Window classes are removed before the leak report is taken, so that it shows what the boxes
  // themselves left behind.
  win::user::UnregisterStandardClasses();
  for (const std::string& leak : session.LeakReport()) ADD_FAILURE() << leak;
}

}  // namespace
