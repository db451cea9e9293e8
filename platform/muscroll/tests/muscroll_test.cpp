// MUSCROLL loaded by name: its class while loaded, a press on each half stepping the bound edit
// (again while held), nothing without an edit, and the class gone with the module.
#include <gtest/gtest.h>

#include <vector>

#include "muscroll.h"
#include "win_session.h"
#include "windows.h"

namespace {

// At file scope because a window procedure gets no pointer to the fixture; SetUp empties it for
// each test.
std::vector<WPARAM> steps;
HWND spinSeen = 0;

// Records the scroll code and the sender's window from the high word of lParam, and leaves
// everything else to the default procedure.
LRESULT CALLBACK EditProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_VSCROLL) {
    steps.push_back(wParam);
    spinSeen = static_cast<HWND>(HIWORD(lParam));
    return 0;
  }
  return DefWindowProc(h, msg, wParam, lParam);
}

class MuScroll : public ::testing::Test {
 protected:
  MuScroll() : session(Options()) {}
  static win::SessionOptions Options() {
    win::SessionOptions o;
    o.modulePath = {MUSCROLL_MODULE_DIR};
    return o;
  }
  void SetUp() override {
    steps.clear();
    WNDCLASS wc{};
    wc.lpfnWndProc = EditProc;
    wc.lpszClassName = "StepTarget";
    RegisterClass(&wc);
    // The parent shares the recording class, so a step sent to it by mistake would show up in the
    // list too.
    parent = CreateWindow("StepTarget", "", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, 0, 0, 0, nullptr);
  }
  void TearDown() override {
    DestroyWindow(parent);
    UnregisterClass("StepTarget", 0);
  }
  win::Session session;
  HWND parent = 0;
};

TEST_F(MuScroll, HalvesStepTheBoundEditAndRepeatWhileHeld) {
  HINSTANCE module = LoadLibrary("MUSCROLL.DLL");
  // LoadLibrary reports failure with a value below 32, not only with 0.
  ASSERT_GT(module, 32);
  const HWND edit = CreateWindow("StepTarget", "", WS_CHILD | WS_VISIBLE, 0, 0, 50, 20, parent, 0, 0, nullptr);
  const HWND spin = CreateWindow(kMuScrollClass, "", WS_CHILD | WS_VISIBLE, 50, 0, 12, 20, parent, 0, 0, nullptr);
  ASSERT_NE(spin, 0);
  // The spin is 20 high, so y = 3 falls in the upper half and y = 15, used further down, in the
  // lower.
  SendMessage(spin, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 3));
  SendMessage(spin, WM_LBUTTONUP, 0, MAKELPARAM(5, 3));
  EXPECT_TRUE(steps.empty()) << "not bound yet";

  EXPECT_EQ(SendMessage(spin, kMuScrollBind, edit, 0), 1);
  SendMessage(spin, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 3));
  SendMessage(spin, WM_LBUTTONUP, 0, MAKELPARAM(5, 3));
  // No button up follows here: the lower half stays held for the timed part.
  SendMessage(spin, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 15));
  EXPECT_EQ(steps, (std::vector<WPARAM>{SB_LINEUP, SB_LINEDOWN}));
  EXPECT_EQ(spinSeen, spin);
  // 710 ms cover the ticks at 400, 500, 600 and 700, four steps on top of the two from the
  // presses. The spare 10 ms keep the last tick off the edge.
  session.RunFor(400 + 3 * 100 + 10);
  EXPECT_EQ(steps.size(), 2u + 4u) << "held: once after 400 ms, then every 100 ms";
  SendMessage(spin, WM_LBUTTONUP, 0, MAKELPARAM(5, 15));
  session.RunFor(500);
  EXPECT_EQ(steps.size(), 6u) << "released: no more steps";

  // The spin goes before its module, since its window procedure lives there and the class cannot
  // be unregistered while a window uses it.
  DestroyWindow(spin);
  FreeLibrary(module);
  EXPECT_EQ(CreateWindow(kMuScrollClass, "", WS_CHILD, 0, 0, 12, 20, parent, 0, 0, nullptr), 0)
      << "the class leaves with the module";
}

TEST(MuScrollMissing, LoadingFailsWithoutTheModule) {
  win::Session session;
  EXPECT_LT(LoadLibrary("MUSCROLL.DLL"), 32) << "not on the module path: the dialog is not shown";
}

}  // namespace
