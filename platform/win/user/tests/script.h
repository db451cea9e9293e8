// Steps run one per timer tick of the session clock, so a test can drive a modal loop from inside.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "win_session.h"
#include "windows.h"

namespace user_test {

class Script {
 public:
  explicit Script(std::vector<std::function<void()>> steps) : steps_(std::move(steps)) {
    Current() = this;
    timer_ = SetTimer(0, 0, 20, Tick);
  }
  ~Script() {
    KillTimer(0, timer_);
    Current() = nullptr;
  }
  size_t Done() const { return next_; }

  static void Press(int vk) {
    win::Session::Current()->KeyDown(vk);
    win::Session::Current()->KeyUp(vk);
  }
  static void PressWith(int modifier, int vk) {
    win::Session::Current()->KeyDown(modifier);
    Press(vk);
    win::Session::Current()->KeyUp(modifier);
  }

 private:
  static Script*& Current() {
    static Script* current = nullptr;
    return current;
  }
  static void CALLBACK Tick(HWND, UINT, UINT, DWORD) {
    Script* s = Current();
    if (!s) return;
    if (s->next_ >= s->steps_.size()) {
      // A modal loop the script failed to end is ended here, so that a broken test cannot hang.
      if (++s->idle_ == 100) {
        ADD_FAILURE() << "the script ended and the modal loop did not";
        PostQuitMessage(0);
      }
      return;
    }
    s->steps_[s->next_++]();
  }
  std::vector<std::function<void()>> steps_;
  size_t next_ = 0;
  int idle_ = 0;
  UINT timer_ = 0;
};

}  // namespace user_test
