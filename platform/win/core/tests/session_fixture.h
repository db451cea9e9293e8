// A desktop session per test, a window class whose procedure records every message, and helpers.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "win_kernel_debug.h"
#include "win_session.h"
#include "win_user.h"

namespace testing_session {

struct Seen {
  HWND hwnd;
  UINT msg;
  WPARAM wParam;
  LPARAM lParam;
};

// Messages seen by windows of the "Recorder" class, in order; an optional handler answers them.
inline std::vector<Seen>& Log() {
  static std::vector<Seen> log;
  return log;
}
inline std::function<LRESULT(HWND, UINT, WPARAM, LPARAM, bool*)>& Handler() {
  static std::function<LRESULT(HWND, UINT, WPARAM, LPARAM, bool*)> h;
  return h;
}

inline LRESULT CALLBACK RecorderProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  Log().push_back({h, m, w, l});
  if (Handler()) {
    bool handled = false;
    LRESULT r = Handler()(h, m, w, l, &handled);
    if (handled) return r;
  }
  return DefWindowProc(h, m, w, l);
}

inline ATOM RegisterRecorder(const char* name = "Recorder", int wndExtra = 0) {
  WNDCLASS wc{};
  wc.lpfnWndProc = RecorderProc;
  wc.lpszClassName = name;
  wc.cbWndExtra = wndExtra;
  return RegisterClass(&wc);
}

inline std::vector<UINT> MessagesOf(HWND h, std::initializer_list<UINT> only = {}) {
  std::vector<UINT> out;
  for (const auto& s : Log())
    if (s.hwnd == h && (only.size() == 0 || std::find(only.begin(), only.end(), s.msg) != only.end()))
      out.push_back(s.msg);
  return out;
}

class SessionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    win::ResetKernelHandles();  // KERNEL's tables outlive a session: each test starts clean
    Log().clear();
    Handler() = nullptr;
  }
  // What outlives a task (global memory, files, loaded libraries, GDI objects) is given back by the end
  // of every test, and nothing is freed twice, unless the test expects it.
  void TearDown() override {
    Handler() = nullptr;
    EXPECT_EQ(session.HandleReport(win::Session::Leaks::Lasting), expectedReport)
        << "handles left at the end of the test";
  }
  win::Session session;
  std::string expectedReport;
};

}  // namespace testing_session
