// The Session object and its harness: tasks, driving the loop and the clock, input and event sources.
#include <cstdio>
#include <stdexcept>

#include "input.h"
#include "session_cpu.h"
#include "session_impl.h"

namespace win {

// The one session of the process. The Session constructor sets it and refuses a second; the
// destructor clears it only after the modules are unloaded, since their exit code may still need
// it.
SessionImpl* g_session = nullptr;

SessionImpl::SessionImpl(Session* o, SessionOptions opts)
    : owner(o), options(std::move(opts)), clock(options.clock, options.tickOrigin) {
  // Window number 1 is the desktop (and HWND_BOTTOM); it never names a window of a task.
  auto desktop = std::make_unique<Window>();
  desktop->reserved = true;
  windows.Add(std::move(desktop));
  // The main task gets no thread of its own: it is the thread that builds the session. It starts
  // as the current task with Wait::None, as it is already running.
  auto t = std::make_unique<Task>();
  t->name = options.mainTaskName;
  t->limit = options.queueLimit;
  t->wait = Wait::None;
  mainTask = t.get();
  mainTask->handle = taskTable.Add(std::move(t));
  tasks.push_back(mainTask);
  current = mainTask;
  // Module handles start above 32, where Windows' error codes end.
  while (modules.Live() < 32) modules.Add(std::make_unique<Module>());
}

SessionImpl::~SessionImpl() = default;

}  // namespace win

namespace win {

Session::Session(SessionOptions options) {
  if (g_session) throw std::logic_error("a desktop session already runs in this process");
  if (options.oneCpu) PinSessionCpu();
  impl_ = std::make_unique<SessionImpl>(this, std::move(options));
  g_session = impl_.get();
}

// Other tasks are ended and joined first, without grace. Then the main task's windows go while the
// modules holding their procedures are still mapped, and only then are the modules unloaded.
Session::~Session() {
  SessionImpl& s = *impl_;
  s.Shutdown(0);
  s.mainTask->ending = true;
  s.EndTask(s.mainTask);
  s.UnloadAllModules();
  g_session = nullptr;
  UnpinSessionCpu();
}

Session* Session::Current() { return g_session ? g_session->owner : nullptr; }

// The new thread first waits for its baton, so entry does not run before the scheduler picks the
// task. StartProgram relies on this to set module and onEnd after the call returns.
HTASK Session::StartTask(const std::string& name, std::function<int()> entry) {
  SessionImpl& s = *impl_;
  auto t = std::make_unique<Task>();
  t->name = name;
  t->entry = std::move(entry);
  t->limit = s.options.queueLimit;
  t->wait = Wait::Start;
  Task* raw = t.get();
  raw->handle = s.taskTable.Add(std::move(t));
  if (!raw->handle) return 0;
  s.tasks.push_back(raw);
  s.StartThread(raw);
  return raw->handle;
}

HTASK Session::MainTask() const { return impl_->mainTask->handle; }

bool Session::TaskAlive(HTASK task) const {
  Task* t = impl_->taskTable.Get(task);
  return t && !t->ended;
}

// Answers -1 when no code is recorded, but a killed task or one ended by an exception records -1
// too. TaskAlive tells whether a task still runs.
int Session::TaskExitCode(HTASK task) const {
  auto it = impl_->exitCodes.find(task);
  return it == impl_->exitCodes.end() ? -1 : it->second;
}

void Session::SetTaskEndListener(TaskEndListener listener) { impl_->taskEndListener = std::move(listener); }

void Session::SetQueueLimit(HTASK task, size_t limit) {
  if (Task* t = impl_->taskTable.Get(task)) t->limit = limit;
}

size_t Session::QueueLength(HTASK task) const {
  Task* t = impl_->taskTable.Get(task);
  return t ? t->queue.size() : 0;
}

void Session::RunUntilIdle() { impl_->RunUntilIdle(nullptr, 0); }

// until: with the real clock, the session is idle for the caller only once the condition holds or the
// deadline passed; meanwhile whichever task finds nothing to run sleeps in the poll loop itself,
// rather than handing the caller a turn just to look at the condition and poll.
void SessionImpl::RunUntilIdle(const std::function<bool()>* until, uint64_t deadline) {
  Task* self = current;
  for (;;) {
    self->wait = Wait::Idle;
    self->idleReached = false;
    // With the driven clock the scheduler never sees the condition; RunUntil tests it itself
    // between rounds.
    self->idleUntil = clock.Mode() == ClockMode::Real ? until : nullptr;
    self->idleDeadline = deadline;
    Block(self);
    // The condition belongs to the caller and is offered to the scheduler only while this task
    // blocks, not while it handles messages.
    self->idleUntil = nullptr;
    ProcessInbox(self);
    MSG m;
    win::MessageFilter all{0, 0, 0, true};
    if (Fetch(self, all, false, &m)) {
      Fetch(self, all, true, &m);
      FinishMessage(self, &m);
      TranslateMessage(&m);
      DispatchMessage(&m);
      continue;
    }
    // Block also returns for a sent message or input, so idleReached decides. It is looked at only
    // once no message is left, so queued work is handled before the caller gets its turn.
    if (self->idleReached) break;
  }
}

void Session::RunFor(DWORD ms) {
  SessionImpl& s = *impl_;
  if (s.clock.Mode() == ClockMode::Real) {
    // The condition never holds, so this runs to the deadline.
    RunUntil([] { return false; }, ms);
    return;
  }
  // Time moves from timer to timer so that each fires at its own moment. From 1000 with ms 100 and
  // timers due at 1030 and 1250, the clock stops at 1030, then goes to 1100; the second timer
  // stays pending.
  uint64_t target = s.clock.Now() + ms;
  for (;;) {
    RunUntilIdle();
    uint64_t due = s.EarliestDue();
    if (due > target) break;
    s.clock.AdvanceTo(due);
  }
  s.clock.AdvanceTo(target);
  RunUntilIdle();
}

bool Session::RunUntil(const std::function<bool()>& pred, DWORD ms) {
  SessionImpl& s = *impl_;
  uint64_t target = s.clock.Now() + ms;
  for (;;) {
    s.RunUntilIdle(&pred, target);
    // Tested before the deadline, so a condition that comes true in the last round still counts.
    // With ms 0 one full round runs.
    if (pred()) return true;
    uint64_t now = s.clock.Now();
    if (now >= target) return false;
    if (s.clock.Mode() == ClockMode::Driven) {
      uint64_t due = s.EarliestDue();
      // With no timer ahead EarliestDue answers the largest value, so the clock goes straight to
      // target and the loop ends.
      s.clock.AdvanceTo(std::min(due, target));
    } else {
      // Sleep in the poll loop until an event, the next timer or the deadline.
      uint64_t due = std::min(s.EarliestDue(), target);
      s.loop.Poll(due > now ? static_cast<int>(due - now) : 0);
      s.loop.TakeWake();
    }
  }
}

void Session::Run() {
  SessionImpl& s = *impl_;
  Task* self = s.mainTask;
  // CanRun lets a stop request wake the main task only while running is set.
  s.running = true;
  while (!s.stopRequested.load()) {
    MSG m;
    if (PeekMessage(&m, 0, 0, 0, PM_REMOVE | PM_NOYIELD)) {
      // WM_QUIT is taken and dropped; only Stop ends this loop.
      if (m.message != WM_QUIT) {
        TranslateMessage(&m);
        DispatchMessage(&m);
      }
      continue;
    }
    // Reached only with no message at hand. Block passes the baton to other tasks or polls, and
    // returns when the main task has something to do or a stop is requested.
    self->wait = Wait::Message;
    self->filter = MessageFilter{};
    s.Block(self);
  }
  s.running = false;
}

void Session::Stop() {
  // The flag is set before the wake, so the main task finds it when the poll returns and does not
  // go back to sleep.
  impl_->stopRequested.store(true);
  impl_->loop.Wake();
}

bool Session::StopRequested() const { return impl_->stopRequested.load(); }

void Session::Shutdown(DWORD graceMs) { impl_->Shutdown(graceMs); }

DWORD Session::Now() const { return impl_->clock.Ticks(); }

void Session::AdvanceClock(DWORD ms) {
  // Only moves the time; timers that fall due are handled when the session next runs. A real clock
  // is left alone.
  if (impl_->clock.Mode() == ClockMode::Driven) impl_->clock.Advance(ms);
}

void Session::SetTickCount(DWORD value) {
  if (impl_->clock.Mode() == ClockMode::Driven) impl_->clock.SetTicks(value);
}

void Session::KeyDown(int vk) { InjectKey(vk, true); }
void Session::KeyUp(int vk) { InjectKey(vk, false); }
void Session::MouseMove(int x, int y) { InjectMouse(WM_MOUSEMOVE, x, y); }
void Session::MouseButton(UINT msg, int x, int y) { InjectMouse(msg, x, y); }
void Session::MouseWheel(int delta, int x, int y) { InjectWheel(delta, x, y); }

const std::vector<UINT>& Session::Beeps() const { return impl_->beeps; }
void Session::ClearBeeps() { impl_->beeps.clear(); }

// The number answered is what ChangeFdEvents and UnwatchFd take. The callback runs in the poll
// loop, as whichever task is polling at that moment.
int Session::WatchFd(int fd, short events, FdCallback callback) {
  return impl_->loop.Watch(fd, events, std::move(callback));
}
void Session::ChangeFdEvents(int watch, short events) { impl_->loop.Change(watch, events); }
void Session::UnwatchFd(int watch) { impl_->loop.Unwatch(watch); }
void Session::WatchChild(int pid, std::function<void(int status)> onExit) {
  impl_->loop.WatchChild(pid, std::move(onExit));
}

}  // namespace win
