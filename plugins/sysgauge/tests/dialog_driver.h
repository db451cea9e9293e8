// Drives the dialog "SelectVariable" as an operator would, with clicks and keys of the session.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "figure_ids.h"
#include "win_session.h"
#include "windows.h"

namespace sysgauge_test {

// Drives the dialog from the session's timer, which its modal loop runs: each step on a tick of its
// own while the dialog is up, so that the input of one step has been taken before the next.
class DialogDriver {
 public:
  using Step = std::function<void(HWND)>;
  explicit DialogDriver(std::vector<Step> steps) : steps_(std::move(steps)) {
    Current() = this;
    timer_ = SetTimer(0, 0, 5, &Tick);
  }
  ~DialogDriver() {
    KillTimer(0, timer_);
    Current() = nullptr;
  }
  std::string caption;
  bool seen = false;

 private:
  static DialogDriver*& Current() {
    static DialogDriver* current = nullptr;
    return current;
  }
  static void CALLBACK Tick(HWND, UINT, UINT, DWORD) {
    DialogDriver* self = Current();
    const HWND dialog = GetActiveWindow();
    if (!self || !dialog || !GetDlgItem(dialog, FIGURE_FIRST) || self->next_ >= self->steps_.size()) return;
    if (!self->seen) {
      char text[256];
      GetWindowText(dialog, text, sizeof text);
      self->caption = text;
      self->seen = true;
    }
    self->steps_[self->next_++](dialog);
  }
  std::vector<Step> steps_;
  size_t next_ = 0;
  UINT timer_ = 0;
};

inline void Click(HWND dialog, int id) {
  RECT r;
  GetWindowRect(GetDlgItem(dialog, id), &r);
  const int x = r.left + 5, y = (r.top + r.bottom) / 2;
  win::Session::Current()->MouseButton(WM_LBUTTONDOWN, x, y);
  win::Session::Current()->MouseButton(WM_LBUTTONUP, x, y);
}
inline void Press(int vk) {
  win::Session::Current()->KeyDown(vk);
  win::Session::Current()->KeyUp(vk);
}
inline DialogDriver::Step Clicks(std::vector<int> ids) {
  return [ids](HWND dialog) {
    for (int id : ids) Click(dialog, id);
  };
}
inline DialogDriver::Step Enter() {
  return [](HWND) { Press(VK_RETURN); };
}

}  // namespace sysgauge_test
