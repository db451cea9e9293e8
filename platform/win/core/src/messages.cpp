// Posted and sent messages: task queues with a limit, sends within a task (a direct call) and between
// tasks (the sender waits and keeps answering what is sent to it), and the GetMessage family.
#include <cstring>

#include "session_impl.h"

namespace win {

namespace {
constexpr HWND kBroadcast = 0xFFFF;

bool IsKeyMessage(UINT m) { return m >= WM_KEYFIRST && m <= WM_KEYLAST; }

// One hidden ancestor is enough to hide the window, so the walk goes up to the root.
bool WindowShown(SessionImpl* s, Window* w) {
  for (; w; w = w->parent ? s->Win(w->parent) : nullptr)
    if (!(w->style & WS_VISIBLE)) return false;
  return true;
}
}  // namespace

// A window filter takes that exact handle, not its children. With no window given, messages posted
// to the task itself (hwnd 0) match too.
bool MessageFilter::Matches(const MSG& m) const {
  if (hwnd && m.hwnd != hwnd) return false;
  return MatchesNumber(m.message);
}

bool SessionImpl::HasInput(Task* t, const MessageFilter& f) {
  MSG m;
  return Fetch(t, f, false, &m);
}

// The order of the blocks is the priority: posted messages, then quit, paint and timers. The last
// three are made up on demand from the task's state and take no room in the queue.
bool SessionImpl::Fetch(Task* t, const MessageFilter& f, bool remove, MSG* out) {
  for (auto it = t->queue.begin(); it != t->queue.end(); ++it) {
    if (!f.Matches(*it)) continue;
    *out = *it;
    if (remove) t->queue.erase(it);
    return true;
  }
  // Quit is a flag, so matching messages already posted come out first. A filter on a window never
  // yields it, and removal clears the flag so it is delivered once.
  if (t->quit && !f.ignoreQuit && f.hwnd == 0 && f.MatchesNumber(WM_QUIT)) {
    *out = MSG{0, WM_QUIT, static_cast<WPARAM>(t->quitCode), 0, clock.Ticks(), cursor};
    if (remove) t->quit = false;
    return true;
  }
  // Removal changes nothing here: the window keeps its hasUpdate mark, so the same paint message
  // comes again until that mark is cleared. ForEach cannot be stopped early, hence the found flag
  // that makes the first match win.
  if (t->paintCount && f.MatchesNumber(WM_PAINT)) {
    bool found = false;
    windows.ForEach([&](uint16_t h, Window& w) {
      if (found || w.reserved || w.task != t || !w.hasUpdate || (f.hwnd && f.hwnd != h)) return;
      if (!WindowShown(this, &w)) return;
      // An icon whose class has one is drawn by DefWindowProc, as WM_PAINTICON.
      const UINT paint = (w.style & WS_MINIMIZE) && w.cls->icon ? WM_PAINTICON : WM_PAINT;
      *out = MSG{h, paint, 0, 0, clock.Ticks(), cursor};
      found = true;
    });
    if (found) return true;
  }
  if (!t->timers.empty() && f.MatchesNumber(WM_TIMER)) {
    uint64_t now = clock.Now();
    // The timer longest overdue wins; on a tie the earlier one in the list is kept.
    Timer* best = nullptr;
    for (Timer& tm : t->timers)
      if (tm.due <= now && (!f.hwnd || f.hwnd == tm.hwnd) && (!best || tm.due < best->due)) best = &tm;
    if (best) {
      // However many periods passed, one WM_TIMER; the next falls one period after it is taken.
      *out = MSG{best->hwnd, WM_TIMER, static_cast<WPARAM>(best->id), reinterpret_cast<LPARAM>(best->proc),
                 clock.Ticks(), cursor};
      // A timer due at 1000 with a period of 100, taken at 1350, is next due at 1450. A peek
      // leaves it due.
      if (remove) best->due = now + best->elapse;
      return true;
    }
  }
  return false;
}

// A full queue or an ended task refuses the message. Time and cursor are those of the posting, not
// of the later fetch.
bool SessionImpl::Post(Task* t, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (t->ended || t->queue.size() >= t->limit) return false;
  t->queue.push_back(MSG{hwnd, msg, wParam, lParam, clock.Ticks(), cursor});
  return true;
}

LRESULT SessionImpl::Call(Window* w, UINT msg, WPARAM wParam, LPARAM lParam, bool sameTask) {
  HWND h = w->hwnd;
  if (HasHooks(WH_CALLWNDPROC)) {
    // The hook may change the message and may subclass the window before it is called.
    CWPSTRUCT cwp{lParam, wParam, msg, h};
    CallHookChain(WH_CALLWNDPROC, 0, HC_ACTION, sameTask ? 1 : 0, reinterpret_cast<LPARAM>(&cwp));
    msg = cwp.message;
    wParam = cwp.wParam;
    lParam = cwp.lParam;
    // The hook may have destroyed the window, which would leave w dangling.
    w = Win(h);
    if (!w) return 0;
  }
  return w->proc ? w->proc(h, msg, wParam, lParam) : 0;
}

void SessionImpl::ProcessInbox(Task* t) {
  while (!t->inbox.empty()) {
    // The record leaves the inbox before its procedure runs, since that procedure may fetch
    // messages and enter ProcessInbox again. The shared pointer keeps it alive even if the sender
    // gives up.
    SendPtr rec = t->inbox.front();
    t->inbox.pop_front();
    Window* w = Win(rec->hwnd);
    // A handle number can be reused, so the serial tells whether this is still the window the
    // message was sent to. If not, the sender is released without a call.
    if (!w || w->serial != rec->serial) {
      rec->done = true;
      continue;
    }
    t->handling.push_back(rec);
    LRESULT r = Call(w, rec->msg, rec->wParam, rec->lParam, false);
    t->handling.pop_back();
    rec->result = r;
    rec->done = true;
  }
}

// While it waits, the sender serves its own inbox, so two tasks that send to each other do not
// lock up.
LRESULT SessionImpl::SendToTask(Window* w, UINT msg, WPARAM wParam, LPARAM lParam) {
  Task* self = current;
  auto rec = std::make_shared<SendRecord>(SendRecord{w->hwnd, w->serial, msg, wParam, lParam, self});
  w->task->inbox.push_back(rec);
  self->outgoing.push_back(rec);
  while (!rec->done) {
    ProcessInbox(self);
    // Serving the inbox can let other tasks run, so the reply may have come already; blocking then
    // could wait for nothing.
    if (rec->done) break;
    self->wait = Wait::Reply;
    self->waitRec = rec.get();
    try {
      Block(self);
    } catch (...) {
      std::erase(self->outgoing, rec);
      throw;
    }
  }
  std::erase(self->outgoing, rec);
  return rec->result;
}

// Character messages are passed over because the hook has seen the key message they are translated
// from. A nonzero answer means the message is swallowed.
bool SessionImpl::RunKeyboardHooks(const MSG& msg, bool remove) {
  if (!IsKeyMessage(msg.message) || msg.message == WM_CHAR || msg.message == WM_SYSCHAR) return false;
  if (!HasHooks(WH_KEYBOARD)) return false;
  return CallHookChain(WH_KEYBOARD, 0, remove ? HC_ACTION : HC_NOREMOVE, msg.wParam, msg.lParam) != 0;
}

// The hook runs first, so its changes to the message reach the time, position and key state kept
// here. This key state follows the messages the task has taken, unlike asyncKeys, which follows
// the input itself.
void SessionImpl::FinishMessage(Task* t, MSG* msg) {
  if (HasHooks(WH_GETMESSAGE)) CallHookChain(WH_GETMESSAGE, 0, HC_ACTION, 0, reinterpret_cast<LPARAM>(msg));
  t->msgTime = static_cast<LONG>(msg->time);
  t->msgPos = static_cast<DWORD>(MAKELONG(msg->pt.x, msg->pt.y));
  UINT m = msg->message;
  if (m == WM_KEYDOWN || m == WM_SYSKEYDOWN) {
    BYTE& k = t->keyState[msg->wParam & 0xFF];
    // The low bit toggles on a fresh press only, so repeats and a peek followed by a removal do
    // not flip it again. From 0x00, down gives 0x81, up 0x01, and the next down 0x80.
    if (!(k & 0x80)) k ^= 0x01;
    k |= 0x80;
  } else if (m == WM_KEYUP || m == WM_SYSKEYUP) {
    t->keyState[msg->wParam & 0xFF] &= 0x7F;
  }
}

namespace {

// Fetches one message for GetMessage or PeekMessage, running the keyboard hook (which may swallow it).
bool TakeMessage(SessionImpl* s, Task* self, const MessageFilter& f, bool remove, MSG* msg) {
  for (;;) {
    s->ProcessInbox(self);
    if (!s->Fetch(self, f, remove, msg)) return false;
    if (s->RunKeyboardHooks(*msg, remove)) {
      // A swallowed message that was only peeked at must still be removed, or the loop would find
      // it again forever.
      if (!remove) s->Fetch(self, f, true, msg);
      continue;
    }
    return true;
  }
}

// Every so often a task that never runs dry lets the event sources and the other tasks in.
void StayFair(SessionImpl* s, Task* self) {
  // The mask lets every 64th fetch yield.
  if ((++self->fetches & 63) == 0) s->YieldTask(self);
}

}  // namespace

}  // namespace win

using win::TheSession;

BOOL PostMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto* s = TheSession();
  if (!s) return FALSE;
  if (hwnd == 0) return s->Post(s->current, 0, msg, wParam, lParam);
  if (hwnd == win::kBroadcast) {
    std::vector<HWND> all = s->topLevel;
    for (HWND h : all)
      if (win::Window* w = s->Win(h)) s->Post(w->task, h, msg, wParam, lParam);
    return TRUE;
  }
  win::Window* w = s->Win(hwnd);
  return w && s->Post(w->task, hwnd, msg, wParam, lParam);
}

BOOL PostAppMessage(HTASK task, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto* s = TheSession();
  win::Task* t = s ? s->taskTable.Get(task) : nullptr;
  return t && s->Post(t, 0, msg, wParam, lParam);
}

LRESULT SendMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto* s = TheSession();
  if (!s) return 0;
  win::Window* w = s->Win(hwnd);
  if (!w) {
    if (hwnd == win::kBroadcast) {
      std::vector<HWND> all = s->topLevel;
      for (HWND h : all)
        if (s->Win(h)) SendMessage(h, msg, wParam, lParam);
    }
    return 0;
  }
  if (w->task == s->current) return s->Call(w, msg, wParam, lParam, true);
  return s->SendToTask(w, msg, wParam, lParam);
}

BOOL GetMessage(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax) {
  auto* s = TheSession();
  win::Task* self = s->current;
  win::MessageFilter f{hwnd, filterMin, filterMax};
  while (!win::TakeMessage(s, self, f, true, msg)) {
    // Waiting for a window that is not there (or is destroyed meanwhile) would never end.
    if (hwnd && !s->Win(hwnd)) {
      *msg = MSG{};
      return -1;
    }
    self->wait = win::Wait::Message;
    self->filter = f;
    s->Block(self);
  }
  s->FinishMessage(self, msg);
  win::StayFair(s, self);
  return msg->message != WM_QUIT;
}

BOOL PeekMessage(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT remove) {
  auto* s = TheSession();
  win::Task* self = s->current;
  win::MessageFilter f{hwnd, filterMin, filterMax};
  bool take = (remove & PM_REMOVE) != 0;
  if (!win::TakeMessage(s, self, f, take, msg)) {
    if (!(remove & PM_NOYIELD)) {
      s->YieldTask(self);
      if (!win::TakeMessage(s, self, f, take, msg)) return FALSE;
    } else {
      return FALSE;
    }
  }
  s->FinishMessage(self, msg);
  if (!(remove & PM_NOYIELD)) win::StayFair(s, self);
  return TRUE;
}

void WaitMessage() {
  auto* s = TheSession();
  win::Task* self = s->current;
  s->ProcessInbox(self);
  if (s->HasInput(self, win::MessageFilter{})) return;
  self->wait = win::Wait::Message;
  self->filter = win::MessageFilter{};
  s->Block(self);
  s->ProcessInbox(self);
}

LRESULT DispatchMessage(const MSG* msg) {
  auto* s = TheSession();
  if (!s || !msg) return 0;
  if (msg->message == WM_TIMER && msg->lParam) {
    // Only a registered timer's own procedure is called, never an address someone posted.
    win::Task* self = s->current;
    for (const win::Timer& tm : self->timers)
      if (tm.hwnd == msg->hwnd && tm.id == static_cast<UINT>(msg->wParam) &&
          reinterpret_cast<LPARAM>(tm.proc) == msg->lParam) {
        tm.proc(msg->hwnd, WM_TIMER, tm.id, s->clock.Ticks());
        return 0;
      }
    if (!msg->hwnd) return 0;
  }
  win::Window* w = s->Win(msg->hwnd);
  if (!w || !w->proc) return 0;
  return w->proc(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

void PostQuitMessage(int exitCode) {
  auto* s = TheSession();
  s->current->quit = true;
  s->current->quitCode = exitCode;
}

BOOL InSendMessage() {
  auto* s = TheSession();
  return s && !s->current->handling.empty();
}

LONG GetMessageTime() { return TheSession()->current->msgTime; }
DWORD GetMessagePos() { return TheSession()->current->msgPos; }

BOOL SetMessageQueue(int size) {
  auto* s = TheSession();
  if (size <= 0) return FALSE;
  // As on Windows, the new queue starts empty.
  s->current->queue.clear();
  s->current->limit = static_cast<size_t>(size);
  return TRUE;
}

void Yield() { TheSession()->YieldTask(TheSession()->current); }

BOOL DirectedYield(HTASK task) {
  auto* s = TheSession();
  win::Task* self = s->current;
  win::Task* t = s->taskTable.Get(task);
  if (!t || t == self || !s->CanRun(t)) {
    Yield();
    return FALSE;
  }
  s->Yielding(self);
  self->wait = win::Wait::Ready;
  s->SwitchTo(self, t);
  self->wait = win::Wait::None;
  if (self->killed && !self->ending) throw win::TaskKilled{};
  return TRUE;
}

win::SessionNotice::SessionNotice() {
  if (auto* s = TheSession()) ++s->current->notices;
}

win::SessionNotice::~SessionNotice() {
  if (auto* s = TheSession()) --s->current->notices;
}

DWORD GetTickCount() {
  auto* s = TheSession();
  return s ? s->clock.Ticks() : 0;
}

DWORD GetCurrentTime() { return GetTickCount(); }

HTASK GetCurrentTask() {
  auto* s = TheSession();
  return s && s->current ? s->current->handle : 0;
}

BOOL IsTask(HTASK task) {
  auto* s = TheSession();
  return s && s->taskTable.Valid(task);
}

UINT GetNumTasks() {
  auto* s = TheSession();
  return s ? static_cast<UINT>(s->tasks.size()) : 0;
}
