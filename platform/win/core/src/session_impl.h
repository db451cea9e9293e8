// Internal state of the desktop session: tasks and their queues, windows and classes, timers, hooks,
// input state and modules. Only the task that holds the baton touches any of it.
#pragma once

#include <atomic>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "baton.h"
#include "clock.h"
#include "event_loop.h"
#include "handle_table.h"
#include "update_region.h"
#include "win_session.h"
#include "win_user.h"

namespace win {

struct Task;

// A message sent from one task to a window of another; shared so that either side may end first.
struct SendRecord {
  HWND hwnd;
  uint64_t serial;  // the window's serial, so a reused handle number is not mistaken for it
  UINT msg;
  WPARAM wParam;
  LPARAM lParam;
  Task* sender;
  LRESULT result = 0;
  bool done = false;
};
using SendPtr = std::shared_ptr<SendRecord>;

struct Timer {
  HWND hwnd;
  UINT id;
  UINT elapse;
  TIMERPROC proc;
  uint64_t due;
};

enum class Wait { None, Start, Ready, Message, Reply, Idle, Launch, Killed };

struct MessageFilter {
  HWND hwnd = 0;
  UINT min = 0;
  UINT max = 0;
  bool ignoreQuit = false;  // the harness waits for idleness, not for WM_QUIT
  bool Matches(const MSG& m) const;
  bool MatchesNumber(UINT msg) const { return (min == 0 && max == 0) || (msg >= min && msg <= max); }
};

// Thrown from a wait of a task that the session ends, to unwind its stack.
struct TaskKilled {};

struct Task {
  HTASK handle = 0;
  std::string name;
  std::thread thread;
  Baton baton;
  std::function<int()> entry;

  std::deque<MSG> queue;
  size_t limit = 0;
  std::deque<SendPtr> inbox;
  std::vector<SendPtr> outgoing;  // sends this task waits on, innermost last
  std::vector<SendPtr> handling;  // intertask sends this task is answering, innermost last
  bool quit = false;
  int quitCode = 0;
  size_t paintCount = 0;  // windows of this task with an update pending
  std::vector<Timer> timers;

  Wait wait = Wait::Start;
  MessageFilter filter;       // for Wait::Message
  SendRecord* waitRec = nullptr;  // for Wait::Reply
  bool idleReached = false;   // for Wait::Idle
  const std::function<bool()>* idleUntil = nullptr;  // for Wait::Idle: the harness's condition
  uint64_t idleDeadline = 0;                         // and when it stops waiting for it
  HTASK launched = 0;     // for Wait::Launch: the program task started by WinExec
  int notices = 0;        // the session's own boxes the task is showing
  bool yielded = false;   // has handed the processor on outside them
  bool killed = false;
  bool ending = false;
  bool ended = false;
  int exitCode = 0;
  unsigned fetches = 0;

  LONG msgTime = 0;
  DWORD msgPos = 0;
  BYTE keyState[256] = {};
  HMODULE module = 0;  // of a program's task
  std::function<void()> onEnd;
};

struct WindowClass {
  std::string name;
  ATOM atom = 0;
  UINT style = 0;
  WNDPROC proc = nullptr;
  int clsExtra = 0;
  int wndExtra = 0;
  HINSTANCE hInstance = 0;
  HICON icon = 0;
  HCURSOR cursor = 0;
  HBRUSH background = 0;
  std::string menuName;
  intptr_t menuId = 0;  // a numbered menu name
  std::vector<BYTE> extra;
  std::map<int, intptr_t> wideLongs;
  int windows = 0;
};

struct Window {
  bool reserved = false;  // a number kept out of use (HWND_BOTTOM, HWND_BROADCAST)
  uint64_t serial = 0;
  HWND hwnd = 0;
  WindowClass* cls = nullptr;
  WNDPROC proc = nullptr;
  DWORD style = 0;
  DWORD exStyle = 0;
  HWND parent = 0;
  HWND owner = 0;
  std::vector<HWND> children;  // z-order, top first
  Task* task = nullptr;
  HINSTANCE hInstance = 0;
  WORD id = 0;  // control id or menu
  RECT rect{};      // window rectangle in the parent's client coordinates (screen for top level)
  RECT client{};    // client rectangle, in the same coordinates as rect
  RECT restore{};   // normal rectangle while minimised or maximised
  std::string text;
  std::vector<BYTE> extra;
  std::map<int, intptr_t> wideLongs;
  std::vector<std::pair<std::string, HANDLE>> props;
  bool hasUpdate = false;
  bool erase = false;
  UpdateRegion update;  // client coordinates
  bool destroying = false;
};

struct Hook {
  int type;
  HOOKPROC proc;
  Task* task;  // null: every task
  bool removed = false;
};

// Loaded modules, program instances and started Linux processes share one table of handles.
enum class ModuleKind { Reserved, Library, Resources, Instance, Process };

struct Module {
  ModuleKind kind = ModuleKind::Reserved;
  std::string name;      // "OIDSCOPE"
  std::string path;      // the Linux file
  std::string fileName;  // what GetModuleFileName answers
  void* dl = nullptr;
  void* linkMap = nullptr;
  int usage = 0;
  bool entered = false;      // LibMain accepted (or there is none): WEP is due at unload
  HMODULE module = 0;        // of an instance: its program module
  uint64_t started = 0;      // of an instance: order of starting, for hPrevInstance
};


class SessionImpl {
 public:
  SessionImpl(Session* owner, SessionOptions opts);
  ~SessionImpl();

  Session* owner;
  SessionOptions options;
  SessionClock clock;
  EventLoop loop;
  Task* current = nullptr;
  Task* mainTask = nullptr;
  std::vector<Task*> tasks;  // live tasks in creation order
  HandleTable<Task> taskTable{"task"};
  std::map<HTASK, int> exitCodes;
  Session::TaskEndListener taskEndListener;
  std::vector<std::unique_ptr<Task>> finished;  // ended tasks whose threads are still to be joined
  std::atomic<bool> stopRequested{false};
  bool stopTold = false;  // the main task has been given WM_QUIT for the stop
  bool running = false;

  HandleTable<Window> windows{"window"};
  std::vector<HWND> topLevel;  // z-order, top first
  uint64_t nextSerial = 1;
  HandleTable<WindowClass> classes{"class"};
  HWND focus = 0, active = 0, capture = 0;
  int cascade = 0;  // windows placed at default positions so far

  HandleTable<Hook> hookTable{"hook"};
  std::vector<HHOOK> hooks;  // newest first
  int hookDepth = 0;
  HandleTable<Timer> timerIds{"timer"};

  BYTE asyncKeys[256] = {};
  POINT cursor{};
  int wheelRest = 0;  // wheel movement short of a notch
  std::vector<UINT> beeps;

  HandleTable<Module> modules{"module"};
  uint64_t programStarts = 0;

  // Scheduling.
  void StartThread(Task* t);
  void Block(Task* self);
  void YieldTask(Task* self);
  bool CanRun(Task* t);
  Task* PickReady(Task* from);
  void SwitchTo(Task* self, Task* next);
  void PollOnce();
  // A stop asked for (a signal, the display's close) reaches the main task as WM_QUIT, so that a loop
  // of its own (a box, WinExec waiting for a program that shows one) ends as well as Run.
  void TellStop();
  bool WaitsOnCondition(Task* idleWaiter);
  void RunUntilIdle(const std::function<bool()>* until, uint64_t deadline);
  void RunTask(Task* t);
  void EndTask(Task* t);
  void HandOff();
  [[noreturn]] void Deadlock();
  void Shutdown(DWORD graceMs);
  void JoinFinished();
  uint64_t EarliestDue() const;  // the next future timer of any task
  uint64_t NextWakeup() const;

  // Messages.
  bool HasInput(Task* t, const MessageFilter& f);
  bool Fetch(Task* t, const MessageFilter& f, bool remove, MSG* out);
  void ProcessInbox(Task* t);
  void WaitForFirstYield(Task* self, HTASK launched);
  void Yielding(Task* t) {
    if (t->notices == 0) t->yielded = true;
  }
  bool Post(Task* t, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
  LRESULT Call(Window* w, UINT msg, WPARAM wParam, LPARAM lParam, bool sameTask);
  LRESULT SendToTask(Window* w, UINT msg, WPARAM wParam, LPARAM lParam);
  void FinishMessage(Task* t, MSG* msg);
  bool RunKeyboardHooks(const MSG& msg, bool remove);

  // Windows.
  Window* Win(HWND h) const {
    Window* w = windows.Get(h);
    return w && !w->reserved ? w : nullptr;
  }
  std::vector<HWND>& Siblings(Window* w) { return w->parent ? Win(w->parent)->children : topLevel; }
  void DestroyTaskWindows(Task* t);
  void DropPendingFor(Window* w);

  // Hooks.
  LRESULT CallHookChain(int type, size_t from, int code, WPARAM wParam, LPARAM lParam);
  bool HasHooks(int type) const;
  Hook* currentHook = nullptr;

  // Modules.
  void UnloadAllModules();
};

extern SessionImpl* g_session;
inline SessionImpl* TheSession() { return g_session; }

// Cuts what lies outside a window's client area (after it shrank) from its update region.
void ClipUpdateToClient(Window* w);

// Tells the paint hooks that a window has been freed.
void NotifyWindowGone(HWND hwnd);

// Debug text of a task for messages on stderr.
std::string TaskName(const Task* t);

}  // namespace win
