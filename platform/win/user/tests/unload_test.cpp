// USER loaded and unloaded again by a program that does not link it (a session that starts PORTKEP2
// and nothing with a display): DefWindowProc must not call into the library's code afterwards.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include "win_session.h"
#include "win_user.h"

namespace {

TEST(UserUnload, DefWindowProcAnswersWithoutUserOnceItIsUnloaded) {
  win::Session session;
  void* user = dlopen(USER_UI_LIBRARY, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(user, nullptr) << dlerror();
  ASSERT_EQ(dlclose(user), 0);
  ASSERT_EQ(dlopen(USER_UI_LIBRARY, RTLD_NOW | RTLD_LOCAL | RTLD_NOLOAD), nullptr) << "still loaded";

  WNDCLASS wc{};
  wc.lpfnWndProc = DefWindowProc;
  wc.lpszClassName = "Unload Test";
  ASSERT_NE(RegisterClass(&wc), 0);
  HWND h = CreateWindow("Unload Test", "title", WS_OVERLAPPED, 0, 0, 100, 80, 0, 0, 0, nullptr);
  ASSERT_NE(h, 0);
  char text[16] = {};
  EXPECT_EQ(SendMessage(h, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text)), 5);
  EXPECT_STREQ(text, "title");
  EXPECT_TRUE(DestroyWindow(h));
  UnregisterClass("Unload Test", 0);
}

}  // namespace
