// A desktop session with USER's classes and CTL3D, a broker with an owner object, and a parent
// window that records what its cell editors tell it: end-of-edit messages and WM_COMMAND codes.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ctl3d_calls.h"
#include "framework_fixture.h"
#include "win_session.h"
#include "windows.h"

#ifndef CTL3D_MODULE_DIR
#error CTL3D_MODULE_DIR names the folder of the CTL3D module
#endif

namespace cell_test {

constexpr UINT kEndEdit = WM_USER + 300;  // the notification message the tests give the editors

struct Heard {
  UINT msg;
  WPARAM wParam;
  LPARAM lParam;
};

inline std::vector<Heard>& ParentHeard() {
  static std::vector<Heard> heard;
  return heard;
}
// What the parent answers to a WM_COMMAND (-1 silences a typed edit's beep).
inline LRESULT& CommandAnswer() {
  static LRESULT answer = 0;
  return answer;
}
// Run when the parent hears the end of an edit (the owner destroys the editor there).
inline std::function<void(HWND editor)>& OnEndEdit() {
  static std::function<void(HWND)> f;
  return f;
}

inline LRESULT CALLBACK ParentProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == kEndEdit) {
    ParentHeard().push_back({m, w, l});
    if (OnEndEdit()) OnEndEdit()(static_cast<HWND>(l));
    return 0;
  }
  if (m == WM_COMMAND) {
    ParentHeard().push_back({m, w, l});
    return CommandAnswer();
  }
  return DefWindowProc(h, m, w, l);
}

class CellTest : public fw_test::FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    ctl3d_ = LoadLibrary(CTL3D_MODULE_DIR "/ctl3d.so");
    ASSERT_GT(ctl3d_, 32);
    win::user::RegisterStandardClasses();
    ParentHeard().clear();
    CommandAnswer() = 0;
    OnEndEdit() = nullptr;
    WNDCLASS wc{};
    wc.lpfnWndProc = ParentProc;
    wc.lpszClassName = "CellParent";
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    RegisterClass(&wc);
    parent = CreateWindow("CellParent", "Grid", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400, 300, 0, 0, 0, nullptr);
    ASSERT_NE(parent, 0);
  }
  void TearDown() override {
    OnEndEdit() = nullptr;
    if (IsWindow(parent)) DestroyWindow(parent);
    session.RunUntilIdle();
    CWnd::DeleteTempMap();
    qv::ctl3d::Release();
    FreeLibrary(ctl3d_);
    FrameworkTest::TearDown();
    UnregisterClass("CellParent", 0);
    win::user::UnregisterStandardClasses();
    for (const std::string& leak : session.LeakReport())
      ADD_FAILURE() << leak;
  }

  void Key(int vk) {
    session.KeyDown(vk);
    session.KeyUp(vk);
    session.RunUntilIdle();
  }
  void KeyWith(int modifier, int vk) {
    session.KeyDown(modifier);
    Key(vk);
    session.KeyUp(modifier);
    session.RunUntilIdle();
  }
  // Types characters as the keyboard makes them (digits, letters, - . , / : + and blanks).
  void Type(const std::string& text) {
    for (char c : text) {
      if (c >= 'A' && c <= 'Z') {
        KeyWith(VK_SHIFT, c);
      } else if (c >= 'a' && c <= 'z') {
        Key(c - 'a' + 'A');
      } else if (c == ':') {
        KeyWith(VK_SHIFT, 0xBA);
      } else {
        const int vk = c == '-'   ? 0xBD
                       : c == '.' ? 0xBE
                       : c == ',' ? 0xBC
                       : c == '/' ? 0xBF
                       : c == '+' ? VK_ADD
                       : c == ' ' ? VK_SPACE
                                  : c;
        Key(vk);
      }
    }
  }
  static std::string Text(HWND h) {
    char buf[256] = "";
    GetWindowText(h, buf, sizeof buf);
    return buf;
  }
  static int Caret(HWND h) { return LOWORD(SendMessage(h, EM_GETSEL, 0, 0)); }
  static void SetCaret(HWND h, int at) { SendMessage(h, EM_SETSEL, 0, MAKELPARAM(at, at)); }
  std::vector<Heard> EndEdits() const {
    std::vector<Heard> out;
    for (const Heard& h : ParentHeard())
      if (h.msg == kEndEdit) out.push_back(h);
    return out;
  }

  win::Session session;
  HWND parent = 0;
  HINSTANCE ctl3d_ = 0;
};

}  // namespace cell_test
