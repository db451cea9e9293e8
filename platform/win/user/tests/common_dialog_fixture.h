// The common dialogs' tests: a session with an owner window, a real folder tree in a temporary
// folder, and helpers that find the dialog on top and click and type into it as a user would.
#pragma once

#include <string>
#include <vector>

#include "../../kernel/tests/temp_dir.h"
#include "commdlg.h"
#include "script.h"
#include "win_paths.h"
#include "window_fixture.h"

namespace user_test {

class CommonDialogTest : public UserTest {
 protected:
  void SetUp() override {
    UserTest::SetUp();
    win::SetWindowsDirectoryFolder(windir.Path());
  }

  // The window on top: the dialog, or a message box over it.
  static HWND Top() { return GetActiveWindow(); }
  static std::string Text(HWND h) {
    char text[512] = "";
    GetWindowText(h, text, sizeof text);
    return text;
  }
  static std::string ItemText(int id) {
    char text[512] = "";
    GetDlgItemText(Top(), id, text, sizeof text);
    return text;
  }
  // The text of a message box: its static controls without an id.
  static std::string BoxText(HWND box) {
    std::string out;
    for (HWND c = GetWindow(box, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
      if (GetDlgCtrlID(c) == 0xFFFF) out += Text(c);
    return out;
  }
  static std::vector<std::string> Rows(int id) {
    std::vector<std::string> rows;
    HWND list = GetDlgItem(Top(), id);
    const int n = static_cast<int>(SendMessage(list, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
      char row[300] = "";
      SendMessage(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(row));
      rows.push_back(row);
    }
    return rows;
  }
  static void ClickAt(HWND h, POINT p, UINT down) {
    ClientToScreen(h, &p);
    win::Session::Current()->MouseButton(down, p.x, p.y);
    win::Session::Current()->MouseButton(WM_LBUTTONUP, p.x, p.y);
  }
  // A click (or a double click) on row index of a list box of the dialog on top.
  static void ClickRow(int id, int index, bool twice = false) {
    HWND list = GetDlgItem(Top(), id);
    RECT r{};
    SendMessage(list, LB_GETITEMRECT, index, reinterpret_cast<LPARAM>(&r));
    const POINT p{r.left + 4, (r.top + r.bottom) / 2};
    ClickAt(list, p, WM_LBUTTONDOWN);
    if (twice) ClickAt(list, p, WM_LBUTTONDBLCLK);
  }
  static void ClickButton(int id) {
    HWND b = GetDlgItem(Top(), id);
    RECT r;
    GetClientRect(b, &r);
    ClickAt(b, POINT{r.right / 2, r.bottom / 2}, WM_LBUTTONDOWN);
  }
  // Characters into the focused control, as the keyboard's WM_CHAR messages bring them.
  static void TypeChars(const std::string& text) {
    for (char c : text) PostMessage(GetFocus(), WM_CHAR, static_cast<unsigned char>(c), 1);
  }
  // Replaces an edit's text as a user would: move there (which selects everything), type over it.
  static void Retype(int id, const std::string& text) {
    SendMessage(Top(), WM_NEXTDLGCTL, GetDlgItem(Top(), id), TRUE);
    TypeChars(text);
  }
  static void TypeName(const std::string& text) { Retype(edt1, text); }

  std::string Windows(const std::string& linux) const { return win::WindowsPathOf(linux); }

  TempDir windir;
};

}  // namespace user_test
