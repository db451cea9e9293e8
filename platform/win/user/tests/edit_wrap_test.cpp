// Multi-line edits that wrap words: the line messages over the wrapped lines, soft line breaks in
// the text, scrolling with ES_AUTOVSCROLL and the window's scroll bar, and the line budget without it.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "window_fixture.h"

namespace {

class EditWrap : public user_test::UserTest {
 protected:
  void SetUp() override {
    UserTest::SetUp();
    font = CreateFont(-13, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, FIXED_PITCH | FF_MODERN, "Courier New");
    HDC dc = CreateCompatibleDC(0);
    HGDIOBJ old = SelectObject(dc, font);
    column = LOWORD(GetTextExtent(dc, "x", 1));
    SIZE size;
    GetTextExtentPoint(dc, "x", 1, &size);
    row = size.cy;
    SelectObject(dc, old);
    DeleteDC(dc);
  }
  void TearDown() override {
    UserTest::TearDown();
    DeleteObject(font);
  }
  // An edit whose text area is columns characters wide (one pixel of margin each side) and rows high.
  HWND Make(DWORD style, int columns, int rows) {
    HWND e = CreateWindow("EDIT", "", WS_CHILD | WS_VISIBLE | ES_MULTILINE | style, 0, 0, 100, 100, owner,
                          static_cast<HMENU>(7), 0, nullptr);
    SendMessage(e, WM_SETFONT, font, FALSE);
    RECT w, c;
    GetWindowRect(e, &w);
    GetClientRect(e, &c);
    SetWindowPos(e, 0, 0, 0, columns * column + 2 + (w.right - w.left - c.right), rows * row + (w.bottom - w.top - c.bottom),
                 SWP_NOMOVE | SWP_NOZORDER);
    return e;
  }
  static std::string GetLine(HWND e, int line) {
    char buf[64];
    const WORD size = sizeof buf - 1;
    std::memcpy(buf, &size, sizeof size);
    const LRESULT n = SendMessage(e, EM_GETLINE, line, reinterpret_cast<LPARAM>(buf));
    return std::string(buf, static_cast<size_t>(n));
  }
  static std::string Text(HWND e) {
    std::string t(static_cast<size_t>(GetWindowTextLength(e)) + 1, '\0');
    t.resize(static_cast<size_t>(GetWindowText(e, t.data(), static_cast<int>(t.size()))));
    return t;
  }

  HFONT font = 0;
  int column = 0, row = 0;
};

constexpr char kReport[] = "The agent at 10.0.0.1 answered every request within two seconds.\r\nDone.";

TEST_F(EditWrap, LineMessagesFollowTheWrappedLines) {
  HWND e = Make(ES_AUTOVSCROLL, 20, 8);
  SetWindowText(e, kReport);
  struct Line {
    const char* text;
    int index;
  } lines[] = {
      {"The agent at ", 0},
      {"10.0.0.1 answered ", 13},
      {"every request within ", 31},  // blanks at a break stay on the line they end
      {"two seconds.", 52},
      {"Done.", 66},
  };
  ASSERT_EQ(SendMessage(e, EM_GETLINECOUNT, 0, 0), 5);
  for (int i = 0; i < 5; ++i) {
    const Line& l = lines[i];
    EXPECT_EQ(GetLine(e, i), l.text) << i;
    EXPECT_EQ(SendMessage(e, EM_LINEINDEX, i, 0), l.index) << i;
    EXPECT_EQ(SendMessage(e, EM_LINELENGTH, l.index, 0), static_cast<LRESULT>(std::strlen(l.text))) << i;
    EXPECT_EQ(SendMessage(e, EM_LINEFROMCHAR, l.index + 1, 0), i) << i;
  }
  EXPECT_EQ(SendMessage(e, EM_LINEINDEX, 5, 0), -1);

  // EM_FMTLINES: the text shows where the lines wrap, and nothing else changes.
  EXPECT_EQ(SendMessage(e, EM_FMTLINES, TRUE, 0), TRUE);
  EXPECT_EQ(Text(e), "The agent at \r\r\n10.0.0.1 answered \r\r\nevery request within \r\r\ntwo seconds.\r\nDone.");
  SendMessage(e, EM_FMTLINES, FALSE, 0);
  EXPECT_EQ(Text(e), kReport);

  // A wider edit wraps again.
  RECT w;
  GetWindowRect(e, &w);
  SetWindowPos(e, 0, 0, 0, (w.right - w.left) + 20 * column, w.bottom - w.top, SWP_NOMOVE | SWP_NOZORDER);
  EXPECT_EQ(SendMessage(e, EM_GETLINECOUNT, 0, 0), 3);
  EXPECT_EQ(GetLine(e, 0), "The agent at 10.0.0.1 answered every ");
  DestroyWindow(e);

  // With ES_AUTOHSCROLL lines break at their line ends only.
  HWND plain = Make(ES_AUTOHSCROLL | ES_AUTOVSCROLL, 20, 8);
  SetWindowText(plain, kReport);
  EXPECT_EQ(SendMessage(plain, EM_GETLINECOUNT, 0, 0), 2);
  DestroyWindow(plain);
}

TEST_F(EditWrap, AutoVScrollFollowsTheCaretAndTheScrollBarScrolls) {
  HWND e = Make(ES_AUTOVSCROLL | WS_VSCROLL, 20, 3);
  SetWindowText(e, kReport);
  SetFocus(e);
  KeyWith(VK_CONTROL, VK_END);
  EXPECT_EQ(SendMessage(e, EM_GETFIRSTVISIBLELINE, 0, 0), 2);
  int lo = -1, hi = -1;
  GetScrollRange(e, SB_VERT, &lo, &hi);
  EXPECT_EQ(lo, 0);
  EXPECT_EQ(hi, 4);
  EXPECT_EQ(GetScrollPos(e, SB_VERT), 2);
  struct Step {
    int code;
    int thumb;
    int first;
  } steps[] = {{SB_LINEUP, 0, 1}, {SB_TOP, 0, 0}, {SB_PAGEDOWN, 0, 2}, {SB_THUMBPOSITION, 3, 3}, {SB_BOTTOM, 0, 4}};
  for (const Step& s : steps) {
    SendMessage(e, WM_VSCROLL, s.code, MAKELPARAM(s.thumb, 0));
    EXPECT_EQ(SendMessage(e, EM_GETFIRSTVISIBLELINE, 0, 0), s.first) << s.code;
    EXPECT_EQ(GetScrollPos(e, SB_VERT), s.first) << s.code;
  }
  const std::vector<int> codes = Codes(7);
  EXPECT_EQ(std::count(codes.begin(), codes.end(), EN_VSCROLL), 5);  // one for each scroll that moved
  DestroyWindow(e);
}

TEST_F(EditWrap, WithoutAutoVScrollTypingStopsAtTheLastLineShown) {
  HWND e = Make(0, 20, 2);
  SetFocus(e);
  session.ClearBeeps();
  for (const char* p = "The agent at 10.0.0.1 answered every"; *p; ++p) SendMessage(e, WM_CHAR, static_cast<unsigned char>(*p), 1);
  // "ev" ends the second line exactly; a third character of the word would need a third line.
  EXPECT_EQ(Text(e), "The agent at 10.0.0.1 answered ev");
  SendMessage(e, WM_CHAR, '\r', 1);
  EXPECT_EQ(SendMessage(e, EM_GETLINECOUNT, 0, 0), 2);
  EXPECT_EQ(session.Beeps().size(), 4u);  // e, r, y and Enter
  EXPECT_EQ(SendMessage(e, EM_GETFIRSTVISIBLELINE, 0, 0), 0);
  DestroyWindow(e);
}

TEST_F(EditWrap, AnEditWithoutTheFocusLeavesTheCaretAlone) {
  HWND focused = Make(ES_AUTOVSCROLL, 20, 3), other = Make(ES_AUTOVSCROLL, 20, 3);
  SetWindowText(other, kReport);
  SetFocus(focused);
  POINT before{}, after{};
  GetCaretPos(&before);
  SendMessage(other, EM_SETSEL, 0, MAKELPARAM(40, 40));
  SendMessage(other, WM_VSCROLL, SB_BOTTOM, 0);
  GetCaretPos(&after);
  EXPECT_EQ(after.x, before.x);
  EXPECT_EQ(after.y, before.y);
  DestroyWindow(other);
  DestroyWindow(focused);
}

}  // namespace
