// An operator at modal dialogs: steps run one by one from the session's timer (the dialogs' modal
// loops run it), each acting on the active window with clicks and keys as the display delivers them.
// A step answers true when it is done; false makes it wait (for a window to come up).
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "win_gdi_windows.h"
#include "win_session.h"
#include "windows.h"

namespace win_test {

class DialogOperator {
 public:
  using Step = std::function<bool(HWND active)>;
  // What the ticks do while a step runs a modal loop of its own: wait for it to return, or go on
  // with the next steps inside that loop (a step that opens a dialog the next steps answer).
  enum class WhileAStepRuns { Wait, GoOn };
  explicit DialogOperator(std::vector<Step> steps, WhileAStepRuns nesting = WhileAStepRuns::Wait)
      : steps_(std::move(steps)), nesting_(nesting) {
    Current() = this;
    timer_ = SetTimer(0, 0, 5, &Tick);
  }
  ~DialogOperator() {
    KillTimer(0, timer_);
    Current() = nullptr;
  }
  DialogOperator(const DialogOperator&) = delete;
  DialogOperator& operator=(const DialogOperator&) = delete;
  bool Done() const { return next_ >= steps_.size(); }
  size_t StepsDone() const { return next_; }

  static std::string TextOf(HWND window) {
    char text[1024] = "";
    GetWindowText(window, text, sizeof text);
    return text;
  }
  static std::string ItemText(HWND dialog, int id) { return TextOf(GetDlgItem(dialog, id)); }
  // The texts of a window's children, one line each (a message box's text is among them).
  static std::string AllTexts(HWND window) {
    std::string all;
    for (HWND item = GetWindow(window, GW_CHILD); item; item = GetWindow(item, GW_HWNDNEXT))
      all += TextOf(item) + "\n";
    return all;
  }
  static void ClickAt(HWND window, POINT client, bool twice = false) {
    ClientToScreen(window, &client);
    win::Session* s = win::Session::Current();
    s->MouseMove(client.x, client.y);
    s->MouseButton(WM_LBUTTONDOWN, client.x, client.y);
    s->MouseButton(WM_LBUTTONUP, client.x, client.y);
    if (twice) {
      s->MouseButton(WM_LBUTTONDBLCLK, client.x, client.y);
      s->MouseButton(WM_LBUTTONUP, client.x, client.y);
    }
  }
  static void Click(HWND dialog, int id) {
    HWND item = GetDlgItem(dialog, id);
    RECT r;
    GetClientRect(item, &r);
    ClickAt(item, POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
  }
  // A press on the upper (up) or lower half of a spin control.
  static void Spin(HWND dialog, int id, bool up) {
    HWND spin = GetDlgItem(dialog, id);
    RECT r;
    GetClientRect(spin, &r);
    ClickAt(spin, POINT{(r.left + r.right) / 2, up ? r.top + 2 : r.bottom - 3});
  }
  // The last row of a list box whose text is `text` (-1 when none).
  static int RowOf(HWND dialog, int list, const std::string& text) {
    HWND box = GetDlgItem(dialog, list);
    const int count = static_cast<int>(SendMessage(box, LB_GETCOUNT, 0, 0));
    int found = -1;
    for (int row = 0; row < count; ++row) {
      char buffer[256] = "";
      SendMessage(box, LB_GETTEXT, row, reinterpret_cast<LPARAM>(buffer));
      if (text == buffer) found = row;
    }
    return found;
  }
  static void ClickRow(HWND dialog, int list, int row, bool twice = false) {
    HWND box = GetDlgItem(dialog, list);
    RECT r, client;
    GetClientRect(box, &client);
    SendMessage(box, LB_GETITEMRECT, row, reinterpret_cast<LPARAM>(&r));
    if (r.top < client.top || r.bottom > client.bottom) {
      // Scrolled into view as the operator would with the scroll bar.
      SendMessage(box, LB_SETTOPINDEX, row, 0);
      SendMessage(box, LB_GETITEMRECT, row, reinterpret_cast<LPARAM>(&r));
    }
    ClickAt(box, POINT{r.left + 30, (r.top + r.bottom) / 2}, twice);
  }
  static void Key(int vk) {
    win::Session::Current()->KeyDown(vk);
    win::Session::Current()->KeyUp(vk);
  }
  // Keys for digits, '-' and '.', letters; other characters as WM_CHAR to the focus.
  static void Type(const std::string& text) {
    for (char c : text) {
      if (c >= '0' && c <= '9') {
        Key(c);
      } else if (c >= 'A' && c <= 'Z') {
        win::Session::Current()->KeyDown(VK_SHIFT);
        Key(c);
        win::Session::Current()->KeyUp(VK_SHIFT);
      } else if (c >= 'a' && c <= 'z') {
        Key(c - 'a' + 'A');
      } else if (c == '-') {
        Key(VK_SUBTRACT);
      } else if (c == '.') {
        Key(VK_DECIMAL);
      } else if (c == ' ') {
        Key(VK_SPACE);
      } else {
        SendMessage(GetFocus(), WM_CHAR, static_cast<unsigned char>(c), 1);
      }
    }
  }
  // Focus to an edit and its text selected, as a click and a select-all would leave it.
  static void FocusAll(HWND dialog, int id) {
    SendMessage(dialog, WM_NEXTDLGCTL, GetDlgItem(dialog, id), TRUE);
    SendDlgItemMessage(dialog, id, EM_SETSEL, 0, MAKELPARAM(0, -1));
  }
  static bool Shoot(HWND window, const std::string& path) {
    UpdateWindow(window);
    for (HWND item = GetWindow(window, GW_CHILD); item; item = GetWindow(item, GW_HWNDNEXT)) UpdateWindow(item);
    std::string error;
    return win::gdi::WriteWindowPng(window, path, &error);
  }

 private:
  static DialogOperator*& Current() {
    static DialogOperator* current = nullptr;
    return current;
  }
  static void CALLBACK Tick(HWND, UINT, UINT, DWORD) {
    DialogOperator* self = Current();
    if (!self || self->Done() || self->running_) return;
    const size_t at = self->next_;
    if (self->nesting_ == WhileAStepRuns::GoOn) {
      // Counted as done while it runs, so the ticks inside its loop take the next steps.
      ++self->next_;
      if (!self->steps_[at](GetActiveWindow())) --self->next_;
      return;
    }
    self->running_ = true;
    if (self->steps_[at](GetActiveWindow())) ++self->next_;
    self->running_ = false;
  }
  std::vector<Step> steps_;
  WhileAStepRuns nesting_;
  size_t next_ = 0;
  bool running_ = false;
  UINT timer_ = 0;
};

}  // namespace win_test
