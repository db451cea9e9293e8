// Answers the message boxes that come up while it lives, from the session's timer (the box's own
// modal loop runs it): each box is recorded as the operator saw it, with the host's help pair at
// that moment, and answered with a key (after waitTicks more ticks of 20 ms).
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hostobjects.h"
#include "win_session.h"
#include "windows.h"

namespace fw_test {

struct SeenBox {
  std::string caption;
  std::vector<std::string> texts;  // the box's items: icon, text, buttons
  DWORD helpId = 0, context = 0;   // the help object's pair while the box was up
  bool watchedDisabled = false;    // the watched window could not be used meanwhile
};

class BoxAnswers {
 public:
  explicit BoxAnswers(int key = VK_RETURN, HWND watched = 0, int waitTicks = 0)
      : key_(key), watched_(watched), waitTicks_(waitTicks) {
    Current() = this;
    timer_ = SetTimer(0, 0, 20, &Tick);
  }
  ~BoxAnswers() {
    KillTimer(0, timer_);
    Current() = nullptr;
  }
  std::vector<SeenBox> boxes;

  bool Has(const SeenBox& box, const std::string& text) const {
    for (const std::string& t : box.texts)
      if (t == text) return true;
    return false;
  }

 private:
  static BoxAnswers*& Current() {
    static BoxAnswers* current = nullptr;
    return current;
  }
  static void CALLBACK Tick(HWND, UINT, UINT, DWORD) {
    BoxAnswers* self = Current();
    HWND box = GetActiveWindow();
    if (!self || !box || box == self->watched_) return;
    if (self->waited_++ < self->waitTicks_) return;
    self->waited_ = 0;
    SeenBox seen;
    char text[1024];
    GetWindowText(box, text, sizeof text);
    seen.caption = text;
    for (HWND item = GetWindow(box, GW_CHILD); item; item = GetWindow(item, GW_HWNDNEXT)) {
      GetWindowText(item, text, sizeof text);
      seen.texts.push_back(text);
    }
    hostobjects::HelpState help = hostobjects::Help();
    seen.helpId = help.helpId;
    seen.context = help.context;
    seen.watchedDisabled = self->watched_ && !IsWindowEnabled(self->watched_);
    self->boxes.push_back(seen);
    win::Session::Current()->KeyDown(self->key_);
    win::Session::Current()->KeyUp(self->key_);
  }
  int key_;
  HWND watched_;
  int waitTicks_, waited_ = 0;
  UINT timer_ = 0;
};

}  // namespace fw_test
