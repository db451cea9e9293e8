// The text cell editor: the caller's text in, all of it selected; Enter commits once and writes the
// text back, Escape leaves it; the editor deletes itself with its window.
#include <gtest/gtest.h>

#include "cell_edit.h"
#include "cell_fixture.h"

namespace {

using cell_test::CellTest;
using cell_test::kEndEdit;

int deleted = 0;
// Made with new in the tests that open a window, as the object goes with that window; the count
// shows that it did.
class CountedEdit : public CellEdit {
 public:
  ~CountedEdit() override { ++deleted; }
};

class CellEditTest : public CellTest {
 protected:
  void SetUp() override {
    CellTest::SetUp();
    deleted = 0;
  }
};

TEST_F(CellEditTest, EnterCommitsOnceAndWritesTheTextBack) {
  CString text = "public";
  auto* e = new CountedEdit;
  ASSERT_TRUE(e->CreateInCell(RECT{10, 10, 150, 30}, parent, 100, &text, kEndEdit, 0));
  // Both the handle and the pointer are needed: after Enter e is deleted, and only h may still be
  // asked about.
  const HWND h = e->m_hWnd;
  EXPECT_EQ(GetFocus(), h);
  EXPECT_EQ(Text(h), "public");
  // EM_GETSEL packs the start in the low word and the end in the high one: 0 and 6 for the six
  // letters of "public".
  EXPECT_EQ(SendMessage(h, EM_GETSEL, 0, 0), MAKELONG(0, 6)) << "all of it selected";
  // Typing replaces the selection, so the result is "vexlor" and not "publicvexlor".
  Type("vexlor");
  cell_test::OnEndEdit() = [](HWND editor) { DestroyWindow(editor); };
  Key(VK_RETURN);
  ASSERT_EQ(EndEdits().size(), 1u);
  EXPECT_EQ(EndEdits()[0].wParam, 1);
  EXPECT_EQ(std::string(text), "vexlor");
  EXPECT_FALSE(IsWindow(h));
  EXPECT_EQ(deleted, 1);
}

TEST_F(CellEditTest, EscapeLeavesTheTextAsItWas) {
  CString text = "public";
  auto* e = new CountedEdit;
  ASSERT_TRUE(e->CreateInCell(RECT{10, 10, 150, 30}, parent, 100, &text, kEndEdit, 0));
  Type("x");
  // No end-of-edit hook is set here, so the window is still there to have its text read below.
  Key(VK_ESCAPE);
  ASSERT_EQ(EndEdits().size(), 1u);
  EXPECT_EQ(EndEdits()[0].wParam, 0);
  EXPECT_EQ(std::string(text), "public");
  EXPECT_EQ(Text(e->m_hWnd), "x") << "Escape's character did not reach the control";
  DestroyWindow(e->m_hWnd);
  EXPECT_EQ(deleted, 1);
}

TEST_F(CellEditTest, WithoutATextObjectOrAParent) {
  auto* e = new CountedEdit;
  ASSERT_TRUE(e->CreateInCell(RECT{10, 10, 150, 30}, parent, 100, nullptr, kEndEdit, 0));
  EXPECT_EQ(Text(e->m_hWnd), "");
  // With no text object there is nowhere to write, yet the end of the edit must still be reported
  // once.
  Key(VK_RETURN);
  EXPECT_EQ(EndEdits().size(), 1u);
  DestroyWindow(e->m_hWnd);
  CellEdit orphan;
  CString text;
  EXPECT_FALSE(orphan.CreateInCell(RECT{0, 0, 10, 10}, 0, 100, &text, kEndEdit, 0));
  EXPECT_EQ(orphan.m_hWnd, 0);
}

}  // namespace
