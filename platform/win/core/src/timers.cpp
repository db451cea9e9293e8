// SetTimer and KillTimer. Timers live with the task that set them and run on the session clock; the
// queue turns a due timer into one WM_TIMER when nothing else is waiting (see SessionImpl::Fetch).
#include "session_impl.h"

using win::TheSession;

UINT SetTimer(HWND hwnd, UINT id, UINT elapse, TIMERPROC proc) {
  auto* s = TheSession();
  if (!s) return 0;
  win::Task* task = s->current;
  if (hwnd) {
    win::Window* w = s->Win(hwnd);
    if (!w) return 0;
    task = w->task;
  }
  if (elapse == 0) elapse = 1;
  uint64_t due = s->clock.Now() + elapse;
  if (hwnd) {
    for (win::Timer& tm : task->timers)
      if (tm.hwnd == hwnd && tm.id == id) {
        tm.elapse = elapse;
        tm.proc = proc;
        tm.due = due;
        return id ? id : 1;
      }
    task->timers.push_back(win::Timer{hwnd, id, elapse, proc, due});
    return id ? id : 1;
  }
  // A timer without a window gets a fresh number, reused as late as possible.
  auto slot = std::make_unique<win::Timer>();
  uint16_t n = s->timerIds.Add(std::move(slot));
  if (!n) return 0;
  task->timers.push_back(win::Timer{0, n, elapse, proc, due});
  return n;
}

BOOL KillTimer(HWND hwnd, UINT id) {
  auto* s = TheSession();
  if (!s) return FALSE;
  for (win::Task* t : s->tasks)
    for (auto it = t->timers.begin(); it != t->timers.end(); ++it)
      if (it->hwnd == hwnd && it->id == id) {
        t->timers.erase(it);
        if (!hwnd) s->timerIds.Remove(static_cast<uint16_t>(id));
        return TRUE;
      }
  return FALSE;
}
