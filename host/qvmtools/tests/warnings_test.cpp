/*
 * Checks the warning boxes against registered host classes while the host has no main window, so
 * the boxes come up task-modal. A box call returns only once its box is gone, so each test sets up
 * its BoxAnswers before the call and afterwards reads what it recorded in boxes.
 */
#include "qvmtools.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "box_answers.h"
#include "gsend.h"
#include "host_messages.h"
#include "hostobjects.h"
#include "hubx_host.h"
#include "object_directory.h"
#include "win_session.h"
#include "windows.h"

namespace {

using fw_test::BoxAnswers;

class Warnings : public ::testing::Test {
 protected:
  void SetUp() override {
    hubx::Reset();
    ASSERT_TRUE(hostobjects::RegisterHostClasses());
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "Desk";
    RegisterClass(&wc);
    desk_ = CreateWindow("Desk", "Desk", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200, 0, 0, 0, nullptr);
  }
  // Posts still queued after the classes shut down are delivered before the host state is reset.
  void TearDown() override {
    DestroyWindow(desk_);
    hostobjects::ShutDownHostClasses();
    hubx::DispatchPosts();
    hubx::Reset();
  }
  win::Session session_;
  HWND desk_ = 0;  // another window of the task: a box without an owner window disables it
};

// Level 7 stands for the open end of the range: from 2 upwards the caption stays that of an error.
TEST_F(Warnings, TheLevelChoosesCaptionAndTheBoxIsTaskModal) {
  struct Case {
    WORD level;
    const char* caption;
  } cases[] = {{0, "Tolvex Information"}, {1, "WARNING"}, {2, "Tolvex Error"}, {7, "Tolvex Error"}};
  for (const Case& c : cases) {
    // Living inside the loop body, the record starts empty for each case, so a size of 1 means
    // that this call showed exactly one box.
    BoxAnswers answers(VK_RETURN, desk_);
    EXPECT_EQ(WARNINGMESSAGE(c.level, "No trap manager."), IDOK);
    ASSERT_EQ(answers.boxes.size(), 1u) << c.level;
    EXPECT_EQ(answers.boxes[0].caption, c.caption);
    EXPECT_TRUE(answers.Has(answers.boxes[0], "No trap manager."));
    EXPECT_TRUE(answers.boxes[0].watchedDisabled) << "the host has no main window yet: task-modal";
  }
  BoxAnswers answers;
  EXPECT_EQ(WARNINGMESSAGE(1, nullptr), IDOK) << "a language text that is missing still warns";
  ASSERT_EQ(answers.boxes.size(), 1u);
  EXPECT_EQ(answers.boxes[0].caption, "WARNING");
}

TEST_F(Warnings, AWarningWithHelpHoldsTheModulesHelpPairWhileItIsUp) {
  DWORD help = GetInstanceOfClass("Help Manager Class", 0);
  // The pair 3 and 99 differs from the box's 5 and 0xC022, so the last two checks can tell a
  // restored pair from one left behind.
  GSend(0, help, om::help::OM_HELP_SET_CONTEXT, 3, 99);
  BoxAnswers answers;
  EXPECT_EQ(WARNINGMESSAGEEX(5, 0xC022, "The trap manager is not running.", 2), IDOK);
  ASSERT_EQ(answers.boxes.size(), 1u);
  EXPECT_EQ(answers.boxes[0].caption, "Tolvex Error");
  EXPECT_TRUE(answers.Has(answers.boxes[0], "The trap manager is not running."));
  EXPECT_EQ(answers.boxes[0].helpId, 5u);
  EXPECT_EQ(answers.boxes[0].context, 0xC022u);
  EXPECT_EQ(hostobjects::Help().helpId, 3u) << "the operator's pair is back afterwards";
  EXPECT_EQ(hostobjects::Help().context, 99u);
}

TEST_F(Warnings, AnInternalErrorNamesModuleAndCodeAndShowsTheTextAsItStands) {
  BoxAnswers answers;
  // The %s inside the text must come out unchanged, which shows that the text is an argument and
  // not part of the format.
  EXPECT_EQ(INTERNALERROR("NETWARD", 8452, "Status %s out of range"), IDOK);
  std::string longText(2000, 'x');
  // 70000 does not fit in 16 bits, so the code has to be printed as a full DWORD; the null tag
  // becomes a question mark.
  INTERNALERROR(nullptr, 70000, longText.c_str());
  ASSERT_EQ(answers.boxes.size(), 2u);
  EXPECT_EQ(answers.boxes[0].caption, "Tolvex Internal Error");
  EXPECT_TRUE(answers.Has(answers.boxes[0], "Internal error 8452 in module NETWARD.\n\nStatus %s out of range"));
  // This head is 35 characters long, which leaves 511 - 35 = 476 of the 2000 x's in the box.
  const std::string head = "Internal error 70000 in module ?.\n\n";
  EXPECT_TRUE(answers.Has(answers.boxes[1], head + longText.substr(0, 511 - head.size())))
      << "cut at 511 characters";
}

}  // namespace
