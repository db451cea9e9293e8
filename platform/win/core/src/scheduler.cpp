// Scheduling of the session's tasks: one baton, handed to the next task that can run; when none can,
// the holder polls the event sources (and, with the driven clock, moves time to the next timer).
#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>

#include "session_impl.h"

namespace win {

std::string TaskName(const Task* t) { return t ? t->name : std::string("(none)"); }

bool SessionImpl::CanRun(Task* t) {
  if (t->killed && !t->ending) return true;
  switch (t->wait) {
    case Wait::Start:
    case Wait::Ready:
      return true;
    case Wait::Message:
      if (!t->inbox.empty()) return true;
      if (t == mainTask && running && stopRequested.load()) return true;
      if (t->filter.hwnd && !Win(t->filter.hwnd)) return true;  // GetMessage fails on it
      return HasInput(t, t->filter);
    case Wait::Reply:
      return t->waitRec->done || !t->inbox.empty();
    case Wait::Idle:
      return t->idleReached || !t->inbox.empty() || HasInput(t, MessageFilter{0, 0, 0, true});
    case Wait::Launch: {
      const Task* started = taskTable.Get(t->launched);
      return !started || started->yielded || t->quit || !t->inbox.empty();
    }
    default:
      return false;
  }
}

Task* SessionImpl::PickReady(Task* from) {
  size_t n = tasks.size();
  size_t start = 0;
  if (from) {
    for (size_t i = 0; i < n; ++i)
      if (tasks[i] == from) start = i + 1;
  }
  for (size_t k = 0; k < n; ++k) {
    Task* t = tasks[(start + k) % n];
    if (t != from && CanRun(t)) return t;
  }
  return nullptr;
}

void SessionImpl::SwitchTo(Task* self, Task* next) {
  // Only the running task hands the processor on, and never to itself (it would wait for ever).
  TOLVEX_ASSERT(current == self && next != self);
  current = next;
  next->baton.Give();
  self->baton.Take();
}

uint64_t SessionImpl::EarliestDue() const {
  uint64_t now = clock.Now();
  uint64_t best = UINT64_MAX;
  for (const Task* t : tasks)
    for (const Timer& tm : t->timers)
      if (tm.due > now && tm.due < best) best = tm.due;
  return best;
}

// Only timers of tasks waiting for messages can end an idle wait (a task answering a send takes no timer).
// A timer that fell due after its task was last looked at counts as due now, so the loop looks again
// instead of sleeping past it.
uint64_t SessionImpl::NextWakeup() const {
  uint64_t now = clock.Now();
  uint64_t best = UINT64_MAX;
  for (const Task* t : tasks) {
    if (t->wait != Wait::Message && t->wait != Wait::Idle) continue;
    for (const Timer& tm : t->timers) best = std::min(best, std::max(tm.due, now));
  }
  return best;
}

void SessionImpl::Deadlock() {
  std::fprintf(stderr, "session: deadlock: every task waits and nothing can wake them\n");
  for (const Task* t : tasks)
    std::fprintf(stderr, "  task %s waits (%d), %zu queued\n", t->name.c_str(), static_cast<int>(t->wait),
                 t->queue.size());
  std::abort();
}

// Whether the harness's condition is still unmet before its deadline. It is evaluated as the waiting
// task; one that throws counts as met, so that it throws again where the harness looks at it.
bool SessionImpl::WaitsOnCondition(Task* idleWaiter) {
  if (!idleWaiter->idleUntil || clock.Now() >= idleWaiter->idleDeadline) return false;
  Task* was = current;
  current = idleWaiter;
  bool met = true;
  try {
    met = (*idleWaiter->idleUntil)();
  } catch (...) {
  }
  current = was;
  return !met;
}

void SessionImpl::PollOnce() {
  Task* idleWaiter = nullptr;
  for (Task* t : tasks)
    if (t->wait == Wait::Idle && !t->idleReached) idleWaiter = t;
  uint64_t now = clock.Now();
  int timeout = 0;
  if (clock.Mode() == ClockMode::Real) {
    bool waits = !idleWaiter || WaitsOnCondition(idleWaiter);
    if (!waits && idleWaiter->idleUntil && now < idleWaiter->idleDeadline) {
      // The harness's condition holds: it returns without a look at the event sources, which would
      // cost a system call at every turn of a harness that waits for each reply.
      idleWaiter->idleReached = true;
      return;
    }
    if (waits) {
      uint64_t due = NextWakeup();
      if (idleWaiter) due = std::min(due, idleWaiter->idleDeadline);
      timeout = due == UINT64_MAX ? -1 : static_cast<int>(std::min<uint64_t>(due - now, INT_MAX));
    }
  }
  if (loop.Poll(timeout)) {
    loop.TakeWake();
    TellStop();
    return;
  }
  if (idleWaiter) {
    // A timer fell due: the scheduler looks at its task first. Otherwise the caller gets its turn.
    if (timeout <= 0 || clock.Now() >= idleWaiter->idleDeadline) idleWaiter->idleReached = true;
    return;
  }
  if (clock.Mode() == ClockMode::Real) return;
  uint64_t due = NextWakeup();
  if (due != UINT64_MAX) {
    clock.AdvanceTo(due);
    return;
  }
  if (loop.HasExternalSources() && loop.Poll(options.drivenFdWaitMs)) return;
  Deadlock();
}

void SessionImpl::TellStop() {
  if (stopTold || !stopRequested.load() || !mainTask) return;
  stopTold = true;
  mainTask->quit = true;
  mainTask->quitCode = 0;
}

void SessionImpl::Block(Task* self) {
  // Threads of ended tasks are joined by whichever task waits next, so their stacks do not pile up.
  if (!finished.empty()) JoinFinished();
  for (;;) {
    if (self->killed && !self->ending) {
      self->wait = Wait::None;
      throw TaskKilled{};
    }
    if (CanRun(self)) {
      self->wait = Wait::None;
      return;
    }
    Yielding(self);
    if (Task* next = PickReady(self)) {
      SwitchTo(self, next);
      continue;
    }
    // A callback of the poll loop runs as this task and may wait itself (a send to another task).
    Wait wait = self->wait;
    MessageFilter filter = self->filter;
    SendRecord* rec = self->waitRec;
    PollOnce();
    self->wait = wait;
    self->filter = filter;
    self->waitRec = rec;
  }
}

// WinExec's caller goes on once the program it started has first handed the processor on (normally
// in its first GetMessage, when its main window is up) or has ended. A box of the session's own that
// the program shows meanwhile (a setting it cannot use) is no such yield. Sends made to the caller
// while it waits are answered; a WM_QUIT for the caller (the session stops) ends the wait.
void SessionImpl::WaitForFirstYield(Task* self, HTASK launched) {
  for (;;) {
    ProcessInbox(self);
    const Task* started = taskTable.Get(launched);
    if (!started || started->yielded || self->quit) return;
    self->wait = Wait::Launch;
    self->launched = launched;
    Block(self);
  }
}

void SessionImpl::YieldTask(Task* self) {
  Yielding(self);
  loop.Poll(0);
  Task* next = PickReady(self);
  if (!next) return;
  self->wait = Wait::Ready;
  SwitchTo(self, next);
  self->wait = Wait::None;
  if (self->killed && !self->ending) throw TaskKilled{};
}

void SessionImpl::StartThread(Task* t) {
  t->thread = std::thread([this, t] { RunTask(t); });
}

void SessionImpl::RunTask(Task* t) {
  t->baton.Take();
  t->wait = Wait::None;
  int code = -1;
  try {
    if (!t->killed) code = t->entry();
  } catch (const TaskKilled&) {
    code = -1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "session: task %s ended by an exception: %s\n", t->name.c_str(), e.what());
  }
  t->exitCode = code;
  EndTask(t);
  HandOff();
}

// An ended task's thread does no more work: with nobody ready, the main task gets the baton and polls.
void SessionImpl::HandOff() {
  Task* next = PickReady(nullptr);
  if (!next) next = mainTask;
  current = next;
  next->baton.Give();
}

void SessionImpl::EndTask(Task* t) {
  t->ending = true;
  DestroyTaskWindows(t);
  for (const Timer& tm : t->timers)
    if (!tm.hwnd) timerIds.Remove(static_cast<uint16_t>(tm.id));
  t->timers.clear();
  for (HHOOK h : hooks) {
    Hook* k = hookTable.Get(h);
    if (k && k->task == t) k->removed = true;
  }
  // Senders waiting on this task get 0; its own unanswered sends are withdrawn.
  for (auto& rec : t->inbox) {
    rec->result = 0;
    rec->done = true;
  }
  t->inbox.clear();
  for (auto& rec : t->handling) {
    rec->result = 0;
    rec->done = true;
  }
  t->handling.clear();
  for (Task* other : tasks) {
    auto& in = other->inbox;
    for (auto it = in.begin(); it != in.end();)
      it = (*it)->sender == t ? in.erase(it) : it + 1;
  }
  t->outgoing.clear();
  if (t->onEnd) t->onEnd();
  t->ended = true;
  exitCodes[t->handle] = t->exitCode;
  if (taskEndListener) taskEndListener(t->handle, t->name, t->exitCode);
  std::erase(tasks, t);
  if (t != mainTask) finished.push_back(taskTable.Remove(t->handle));
}

void SessionImpl::JoinFinished() {
  std::vector<std::unique_ptr<Task>> done = std::move(finished);
  finished.clear();
  for (auto& t : done)
    if (t->thread.joinable()) t->thread.join();
}

void SessionImpl::Shutdown(DWORD graceMs) {
  for (Task* t : tasks)
    if (t != mainTask) {
      t->quit = true;
      t->quitCode = 0;
    }
  if (graceMs) owner->RunUntil([this] { return tasks.size() <= 1; }, graceMs);
  for (Task* t : tasks)
    if (t != mainTask) t->killed = true;
  while (Task* next = PickReady(mainTask)) {
    mainTask->wait = Wait::Ready;
    SwitchTo(mainTask, next);
  }
  mainTask->wait = Wait::None;
  JoinFinished();
}

}  // namespace win
