// An operator at the trap dialogs: a list of steps run one by one from the session's timer (the
// dialogs' modal loops run it), each acting on the active window with clicks and keys as the
// display would deliver them. A step answers true when it is done (a step may wait for a window).
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "win_controls.h"
#include "win_gdi_windows.h"
#include "win_session.h"
#include "windows.h"

namespace alertvoy_test {

class OperatorScript {
 public:
  using Step = std::function<bool(HWND active)>;
  explicit OperatorScript(std::vector<Step> steps) : steps_(std::move(steps)) {
    Current() = this;
    timer_ = SetTimer(0, 0, 5, &Tick);
  }
  ~OperatorScript() {
    KillTimer(0, timer_);
    Current() = nullptr;
  }
  bool Done() const { return next_ >= steps_.size(); }
  size_t StepsDone() const { return next_; }

  // Steps and what they act with.
  static bool IsTrapDialog(HWND w) { return w && GetDlgItem(w, 1024) && GetDlgItem(w, 1018); }
  static bool IsSeverityDialog(HWND w) { return w && GetDlgItem(w, 1005) && GetDlgItem(w, 1002); }
  static bool IsExecuteDialog(HWND w) { return w && GetDlgItem(w, 1019) && GetDlgItem(w, 1026); }
  static bool IsMhsDialog(HWND w) { return w && GetDlgItem(w, 102) && GetDlgItem(w, 113); }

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
  // The last row of a list box whose text is `text` (-1 when none): in the action list a class and its
  // one instance may share a text, and the instance comes after its class.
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
  static void Shoot(HWND window, const std::string& path) {
    UpdateWindow(window);
    for (HWND item = GetWindow(window, GW_CHILD); item; item = GetWindow(item, GW_HWNDNEXT)) UpdateWindow(item);
    std::string error;
    win::gdi::WriteWindowPng(window, path, &error);
  }

 private:
  static OperatorScript*& Current() {
    static OperatorScript* current = nullptr;
    return current;
  }
  static void CALLBACK Tick(HWND, UINT, UINT, DWORD) {
    OperatorScript* self = Current();
    if (!self || self->Done()) return;
    // A step that opens a modal dialog runs its loop inside the step; the next ticks go on meanwhile.
    const size_t at = self->next_++;
    if (!self->steps_[at](GetActiveWindow())) --self->next_;
  }
  std::vector<Step> steps_;
  size_t next_ = 0;
  UINT timer_ = 0;
};

}  // namespace alertvoy_test
