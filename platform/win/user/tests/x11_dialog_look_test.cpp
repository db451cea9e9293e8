// A CTL3D dialog on the X11 back end under Xvfb, as the operator sees it: the first edit has its text
// selected, the read-only edits are greyed by the dialog's colour answer, and the 3-D frames the
// dialog draws round the edits inside a group box show through the box. The X server's picture is
// the headless composition of the same screen; it is written as PNG for docs/reference-look.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "../../gdi/tests/xvfb_server.h"
#include "ui_ids.h"
#include "win_gdi_windows.h"
#include "win_gdi_x11_session.h"
#include "win_user.h"
#include "windows.h"

extern "C" const unsigned char tolvex_module_resources[];
extern "C" const size_t tolvex_module_resources_size;

namespace {
constexpr HINSTANCE kInst = 79;

BOOL CALLBACK AgentProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  switch (m) {
    case WM_INITDIALOG:
      win::user::SetCtl3dLook(h, true);
      SetDlgItemText(h, IDC_NAME, "public");
      SetDlgItemText(h, IDC_ADDRESS, "127.0.0.1");
      SetDlgItemText(h, IDC_CONTACT, "Network operations");
      return TRUE;
    case WM_CTLCOLOR: {
      // Read-only edits' text grey on the window colour; everything else as the dialog answers.
      const HWND control = static_cast<HWND>(LOWORD(l));
      if (HIWORD(l) != CTLCOLOR_EDIT || !(GetWindowLong(control, GWL_STYLE) & ES_READONLY)) return FALSE;
      SetTextColor(static_cast<HDC>(w), GetSysColor(COLOR_GRAYTEXT));
      SetBkColor(static_cast<HDC>(w), GetSysColor(COLOR_WINDOW));
      return static_cast<BOOL>(GetStockObject(WHITE_BRUSH));
    }
    default:
      return FALSE;
  }
}

class X11DialogLook : public testing::Test {
 protected:
  void SetUp() override {
    if (!XvfbServer::Available()) GTEST_SKIP() << "Xvfb and xdotool are installed by scripts/setup";
    ASSERT_TRUE(xvfb.Start(1024, 768));
    win::gdi::InstallWindowGdi();
    win::user::RegisterStandardClasses();
    std::string error;
    ASSERT_TRUE(win::AttachModuleResources(kInst, tolvex_module_resources, tolvex_module_resources_size, &error)) << error;
    for (int i = 0; i < 100 && !screen; ++i) {
      screen = win::gdi::X11Screen::Attach(session, xvfb.Display().c_str(), &error);
      if (!screen) usleep(50000);
    }
    ASSERT_TRUE(screen) << error;
  }
  void TearDown() override {
    screen.reset();
    win::DetachModuleResources(kInst);
  }

  XvfbServer xvfb;
  win::Session session;
  std::unique_ptr<win::gdi::X11Screen> screen;
};

TEST_F(X11DialogLook, FirstEditSelectedReadOnlyEditsGreyAndFramesInsideTheGroupBox) {
  HWND d = CreateDialog(kInst, "AgentDetails", 0, AgentProc);
  ASSERT_NE(d, 0);
  ShowWindow(d, SW_SHOWNORMAL);
  session.RunUntilIdle();
  ASSERT_EQ(GetFocus(), GetDlgItem(d, IDC_NAME));
  EXPECT_EQ(SendDlgItemMessage(d, IDC_NAME, EM_GETSEL, 0, 0), MAKELONG(0, 6));
  screen->Refresh();  // what the 40 ms tick does
  win::gdi::Surface shown(1, 1, false), composed(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), false);
  ASSERT_TRUE(screen->Display().Capture(shown));
  win::gdi::ComposeScreen(composed);

  RECT dialog;
  GetWindowRect(d, &dialog);
  int differ = 0;
  for (int y = dialog.top; y < dialog.bottom; ++y)
    for (int x = dialog.left; x < dialog.right; ++x) differ += shown.ColorAt(x, y) != composed.ColorAt(x, y);
  EXPECT_EQ(differ, 0) << "the X server shows the composition";

  // Counts the pixels of a colour the X server shows over a control's field (its client area), or
  // over its window rectangle grown by `around` pixels.
  auto count = [&](int id, COLORREF colour, int around = -1) {
    const HWND control = GetDlgItem(d, id);
    RECT r;
    if (around < 0) {
      GetClientRect(control, &r);
      MapWindowPoints(control, 0, reinterpret_cast<POINT*>(&r), 2);
    } else {
      GetWindowRect(control, &r);
      InflateRect(&r, around, around);
    }
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) n += shown.ColorAt(x, y) == colour;
    return n;
  };
  EXPECT_GT(count(IDC_NAME, GetSysColor(COLOR_HIGHLIGHT)), 0) << "the selected community";
  for (int id : {IDC_ADDRESS, IDC_CONTACT}) {
    EXPECT_GT(count(id, GetSysColor(COLOR_GRAYTEXT)), 0) << id;
    EXPECT_EQ(count(id, GetSysColor(COLOR_WINDOWTEXT)), 0) << id;
    // The sunken edge the dialog draws just outside the edit: its shadow runs along the top and left.
    RECT r;
    GetWindowRect(GetDlgItem(d, id), &r);
    EXPECT_GE(count(id, GetSysColor(COLOR_BTNSHADOW), 1), (r.right - r.left) + (r.bottom - r.top)) << id;
  }

  std::string error;
  win::gdi::Surface picture(dialog.right - dialog.left, dialog.bottom - dialog.top, false);
  for (int y = 0; y < picture.Height(); ++y)
    for (int x = 0; x < picture.Width(); ++x) picture.Set(x, y, shown.ColorAt(dialog.left + x, dialog.top + y));
  EXPECT_TRUE(win::gdi::WritePng(picture, SHOT_DIR "/dialog-colours-x11.png", &error)) << error;
  DestroyWindow(d);
}

}  // namespace
