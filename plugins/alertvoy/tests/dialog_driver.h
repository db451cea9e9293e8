// Answers the modal dialogs and message boxes that come up while it lives, from the session's timer
// (their modal loops run it), as an operator would: a dialog gets its edits filled and OK (or Cancel)
// pressed; a box is noted with its texts and answered with Enter.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "win_gdi_windows.h"
#include "win_session.h"
#include "windows.h"

namespace alertvoy_test {

struct SeenWindow {
  std::string caption;
  std::vector<std::string> texts;
};

class DialogDriver {
 public:
  using Fields = std::vector<std::pair<int, std::string>>;
  explicit DialogDriver(Fields fields = {}, bool confirm = true) : fields_(std::move(fields)), confirm_(confirm) {
    Current() = this;
    timer_ = SetTimer(0, 0, 5, &Tick);
  }
  ~DialogDriver() {
    KillTimer(0, timer_);
    Current() = nullptr;
  }
  std::vector<SeenWindow> dialogs, boxes;
  // Ticks of 5 ms a box stays up before it is answered (what arrives meanwhile is handled inside it).
  int waitTicks = 0;
  // When set, the filled dialog is written there as a PNG before it is confirmed.
  std::string shot;
  // Runs once, while the first box is up (what arrives meanwhile from the message loop).
  std::function<void()> whileFirstBoxIsUp;

 private:
  static DialogDriver*& Current() {
    static DialogDriver* current = nullptr;
    return current;
  }
  static void CALLBACK Tick(HWND, UINT, UINT, DWORD) {
    DialogDriver* self = Current();
    HWND window = GetActiveWindow();
    if (!self || !window) return;
    SeenWindow seen;
    char text[1024];
    GetWindowText(window, text, sizeof text);
    seen.caption = text;
    for (HWND item = GetWindow(window, GW_CHILD); item; item = GetWindow(item, GW_HWNDNEXT)) {
      GetWindowText(item, text, sizeof text);
      seen.texts.push_back(text);
    }
    // The settings dialogs: 113 has the program edit (1019), "MHS" the name edit (102).
    if (GetDlgItem(window, 1019) || GetDlgItem(window, 102)) {
      self->dialogs.push_back(seen);
      for (const auto& [id, value] : self->fields_) SetDlgItemText(window, id, value.c_str());
      if (!self->shot.empty()) {
        UpdateWindow(window);
        for (HWND item = GetWindow(window, GW_CHILD); item; item = GetWindow(item, GW_HWNDNEXT)) UpdateWindow(item);
        std::string error;
        win::gdi::WriteWindowPng(window, std::exchange(self->shot, ""), &error);
      }
      PostMessage(window, WM_COMMAND, self->confirm_ ? IDOK : IDCANCEL, 0);
    } else {
      if (self->waited_++ < self->waitTicks) return;
      self->waited_ = 0;
      self->boxes.push_back(seen);
      if (self->whileFirstBoxIsUp) std::exchange(self->whileFirstBoxIsUp, nullptr)();
      win::Session::Current()->KeyDown(VK_RETURN);
      win::Session::Current()->KeyUp(VK_RETURN);
    }
  }
  Fields fields_;
  bool confirm_;
  int waited_ = 0;
  UINT timer_ = 0;
};

}  // namespace alertvoy_test
