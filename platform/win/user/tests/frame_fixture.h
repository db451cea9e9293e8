// A top-level window that records the messages of the non-client area and of menus, with size limits
// and an answer to WM_QUERYOPEN that a test sets.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "script.h"
#include "window_fixture.h"

namespace user_test {

// Both parameters are kept raw. For WM_GETMINMAXINFO lParam is a pointer that holds only while the
// message is being handled, so a test must not follow it afterwards.
struct Heard {
  UINT msg;
  WPARAM wParam;
  LPARAM lParam;
};

struct FrameRecord {
  std::vector<Heard> heard;
  // The limits below are copied into the answer only while this is true; their ptReserved is left
  // alone.
  bool limit = false;
  MINMAXINFO limits{};
  bool refuseOpen = false;
  LRESULT menuChar = 0;  // the answer to WM_MENUCHAR

  std::vector<Heard> Of(UINT msg) const {
    std::vector<Heard> out;
    for (const Heard& h : heard)
      if (h.msg == msg) out.push_back(h);
    return out;
  }
  // Compares the whole wParam, so a WM_SYSCOMMAND that carries a hit-test code in its low four
  // bits does not match the bare SC_ value.
  bool HeardCommand(UINT msg, WPARAM id) const {
    for (const Heard& h : heard)
      if (h.msg == msg && h.wParam == id) return true;
    return false;
  }
};

// One object serves the whole process, since the window procedure gets no pointer to the test;
// SetUp resets it.
inline FrameRecord& Record() {
  static FrameRecord record;
  return record;
}

inline LRESULT CALLBACK FramedProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  FrameRecord& r = Record();
  switch (m) {
    case WM_INITMENU:
    case WM_INITMENUPOPUP:
    case WM_MENUSELECT:
    case WM_COMMAND:
    case WM_SYSCOMMAND:
    case WM_QUERYOPEN:
    case WM_QUERYDRAGICON:
    case WM_NCPAINT:
    case WM_NCACTIVATE:
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK:
    case WM_LBUTTONDOWN:
    case WM_VSCROLL:
    case WM_HSCROLL:
    case WM_ENTERIDLE:
      // Noted before DefWindowProc runs, so messages that the default handling sends in turn land
      // later in heard.
      r.heard.push_back({m, w, l});
      break;
    case WM_MENUCHAR:
      r.heard.push_back({m, w, l});
      return r.menuChar;
    case WM_GETMINMAXINFO:
      r.heard.push_back({m, w, l});
      // With limit set, DefWindowProc is skipped; otherwise it gets the structure as the sender
      // filled it.
      if (r.limit) {
        auto* mmi = reinterpret_cast<MINMAXINFO*>(l);
        mmi->ptMaxSize = r.limits.ptMaxSize;
        mmi->ptMaxPosition = r.limits.ptMaxPosition;
        mmi->ptMinTrackSize = r.limits.ptMinTrackSize;
        mmi->ptMaxTrackSize = r.limits.ptMaxTrackSize;
        return 0;
      }
      break;
    default:
      break;
  }
  // The switch has already recorded the message, so a refused opening is heard as well.
  if (m == WM_QUERYOPEN && r.refuseOpen) return FALSE;
  return DefWindowProc(h, m, w, l);
}

class FrameTest : public UserTest {
 protected:
  void SetUp() override {
    UserTest::SetUp();
    Record() = FrameRecord{};
    ShowWindow(owner, SW_HIDE);
    WNDCLASS wc{};
    wc.lpfnWndProc = FramedProc;
    wc.lpszClassName = "Framed";
    wc.hbrBackground = static_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.hIcon = LoadIcon(0, IDI_APPLICATION);
    wc.hCursor = LoadCursor(0, IDC_CROSS);
    RegisterClass(&wc);
  }
  void TearDown() override {
    if (IsWindow(framed)) DestroyWindow(framed);
    UserTest::TearDown();
  }

  HWND Create(HMENU menu, DWORD style = WS_OVERLAPPEDWINDOW | WS_VISIBLE) {
    framed = CreateWindow("Framed", "Agents", style, 100, 80, 300, 200, 0, menu, 0, nullptr);
    session.RunUntilIdle();
    // Creation's own messages are dropped, so a test sees just what it causes afterwards. The
    // limits and refuseOpen stay, so values set before Create apply during creation too.
    Record().heard.clear();
    return framed;
  }
  RECT Rect() const {
    RECT r;
    GetWindowRect(framed, &r);
    return r;
  }
  void Click(int x, int y) {
    session.MouseButton(WM_LBUTTONDOWN, x, y);
    session.MouseButton(WM_LBUTTONUP, x, y);
  }
  // A press, then (from inside the tracking loop the press starts) a move and the release.
  void Drag(POINT from, POINT to) {
    session.MouseMove(from.x, from.y);
    session.MouseButton(WM_LBUTTONDOWN, from.x, from.y);
    // The steps wait here while RunUntilIdle handles the press, so script must outlive that call.
    Script script({[to] { Session()->MouseMove(to.x, to.y); },
                   [to] { Session()->MouseButton(WM_LBUTTONUP, to.x, to.y); }});
    session.RunUntilIdle();
  }
  static win::Session* Session() { return win::Session::Current(); }
  void Keys(std::initializer_list<int> vks) {
    for (int vk : vks) {
      session.KeyDown(vk);
      session.KeyUp(vk);
    }
  }
  void AltKey(int vk) {
    // Alt goes down first and comes up last, so vk arrives with Alt held.
    session.KeyDown(VK_MENU);
    session.KeyDown(vk);
    session.KeyUp(vk);
    session.KeyUp(VK_MENU);
  }

  HWND framed = 0;
};

}  // namespace user_test
