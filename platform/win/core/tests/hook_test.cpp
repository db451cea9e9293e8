/*
 * Installs call-window-procedure, get-message, keyboard and message-filter hooks and checks when
 * they run, in which order and what they can change or hold back. Hook procedures get no context
 * argument, so the hook handles, the next-filter pointer and the records they write are variables
 * of this namespace. A test that reads such a record empties it first, and hooks are removed
 * before their test ends so that they don't act on later messages.
 */
#include "session_fixture.h"

namespace {

using namespace testing_session;

class HookTest : public SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    RegisterRecorder();
  }
};

// The window-object pattern: a call-window-procedure hook binds a window being created to its own
// procedure at its first WM_GETMINMAXINFO or WM_NCCREATE, then removes itself.
HHOOK binder;
std::vector<UINT> bound;
LRESULT CALLBACK BoundProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  bound.push_back(m);
  return DefWindowProc(h, m, w, l);
}
LRESULT CALLBACK Binder(int code, WPARAM w, LPARAM l) {
  auto* cwp = reinterpret_cast<CWPSTRUCT*>(l);
  if (cwp->message == WM_GETMINMAXINFO || cwp->message == WM_NCCREATE) {
    // The hook runs before the window's procedure is called, so replacing the procedure here
    // redirects even the message being delivered.
    SetWindowLong(cwp->hwnd, GWL_WNDPROC, reinterpret_cast<intptr_t>(BoundProc));
    // Removal at the first match limits the binding to one window; a window created later keeps
    // its class procedure.
    UnhookWindowsHookEx(binder);
  }
  return CallNextHookEx(binder, code, w, l);
}

TEST_F(HookTest, ACallWndProcHookSubclassesAWindowBeforeItsFirstMessage) {
  bound.clear();
  binder = SetWindowsHookEx(WH_CALLWNDPROC, Binder, 0, GetCurrentTask());
  ASSERT_TRUE(binder);
  HWND h = CreateWindow("Recorder", "bound", WS_OVERLAPPED, 0, 0, 50, 50, 0, 0, 0, nullptr);
  ASSERT_TRUE(h);
  ASSERT_FALSE(bound.empty());
  EXPECT_EQ(bound.front(), WM_GETMINMAXINFO + 0u) << "the message that triggered the hook reaches the new procedure";
  EXPECT_TRUE(MessagesOf(h).empty()) << "the class procedure never ran";
  EXPECT_FALSE(UnhookWindowsHookEx(binder)) << "already removed";
  EXPECT_TRUE(session.LeakReport().size() == 2) << "one class, one window, no hook";
}

std::vector<int> order;
HHOOK first, second;
LRESULT CALLBACK First(int code, WPARAM w, LPARAM l) {
  order.push_back(1);
  return CallNextHookEx(first, code, w, l);
}
LRESULT CALLBACK Second(int code, WPARAM w, LPARAM l) {
  order.push_back(2);
  auto* msg = reinterpret_cast<MSG*>(l);
  if (msg->message == WM_USER) msg->wParam = 99;  // a GetMessage hook may change the message
  return CallNextHookEx(second, code, w, l);
}

TEST_F(HookTest, GetMessageHooksRunNewestFirstAndMayChangeTheMessage) {
  order.clear();
  first = SetWindowsHookEx(WH_GETMESSAGE, First, 0, 0);
  second = SetWindowsHookEx(WH_GETMESSAGE, Second, 0, 0);
  PostAppMessage(GetCurrentTask(), WM_USER, 1, 0);
  MSG m;
  ASSERT_TRUE(GetMessage(&m, 0, 0, 0));
  EXPECT_EQ(m.wParam, 99);
  // The hook installed last runs first and reaches the earlier one through CallNextHookEx, which
  // gives 2 and then 1. Without that call in Second, First wouldn't run.
  EXPECT_EQ(order, (std::vector<int>{2, 1}));
  UnhookWindowsHookEx(second);
  UnhookWindowsHookEx(first);
}

// A nonzero answer drops the key. Other keys and other codes give 0, and as CallNextHookEx isn't
// called, hooks installed earlier don't see the key.
LRESULT CALLBACK SwallowEscape(int code, WPARAM vk, LPARAM) { return code == HC_ACTION && vk == VK_ESCAPE; }

TEST_F(HookTest, AKeyboardHookCanSwallowKeys) {
  HWND h = CreateWindow("Recorder", "keys", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 50, 50, 0, 0, 0, nullptr);
  HHOOK k = SetWindowsHookEx(WH_KEYBOARD, SwallowEscape, 0, GetCurrentTask());
  session.KeyDown(VK_ESCAPE);
  session.KeyDown('A');
  MSG m;
  // Escape was pressed first, so it would be the message found here if the hook had let it
  // through.
  ASSERT_TRUE(PeekMessage(&m, 0, 0, 0, PM_REMOVE));
  EXPECT_EQ(m.message, WM_KEYDOWN + 0u);
  EXPECT_EQ(m.wParam, 'A');
  EXPECT_EQ(m.hwnd, h);
  UnhookWindowsHookEx(k);
}

HOOKPROC nextFilter;
int filtered = 0;
LRESULT CALLBACK OldStyleFilter(int code, WPARAM w, LPARAM l) {
  auto* msg = reinterpret_cast<MSG*>(l);
  if (code == MSGF_DIALOGBOX && msg->message == WM_KEYDOWN) {
    ++filtered;
    return 1;
  }
  // The old interface has no hook handle. The chain continues through the procedure that
  // SetWindowsHook returned, so DefHookProc is given the address of that variable.
  return DefHookProc(code, w, l, &nextFilter);
}
LRESULT CALLBACK CountingFilter(int, WPARAM, LPARAM) {
  ++filtered;
  return 0;
}

TEST_F(HookTest, MessageFiltersOfModalLoopsThroughBothInterfaces) {
  filtered = 0;
  HHOOK base = SetWindowsHookEx(WH_MSGFILTER, CountingFilter, 0, 0);
  nextFilter = SetWindowsHook(WH_MSGFILTER, OldStyleFilter);
  EXPECT_EQ(nextFilter, CountingFilter);
  MSG key{0, WM_KEYDOWN, VK_RETURN, 0, 0, {}};
  MSG other{0, WM_CHAR, 'x', 0, 0, {}};
  // The key press stops at OldStyleFilter, which counts 1 and answers 1. The WM_CHAR below goes on
  // to CountingFilter, which counts 2 and answers 0, so that call is false.
  EXPECT_TRUE(CallMsgFilter(&key, MSGF_DIALOGBOX));
  EXPECT_FALSE(CallMsgFilter(&other, MSGF_DIALOGBOX));
  EXPECT_EQ(filtered, 2) << "the old-style hook passed the second on to the next one";
  EXPECT_TRUE(UnhookWindowsHook(WH_MSGFILTER, OldStyleFilter));
  UnhookWindowsHookEx(base);
  EXPECT_FALSE(CallMsgFilter(&key, MSGF_DIALOGBOX));
}

}  // namespace
