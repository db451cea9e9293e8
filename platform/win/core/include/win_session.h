// The desktop session: one process, tasks sharing its address space, one poll loop for every event
// source, and the clock behind GetTickCount and every timer. Tests use the same API as a harness.
//
// The thread that constructs a Session becomes its first task ("the main task"); StartTask and WinExec add
// tasks, each on a thread of its own, and exactly one of them runs at a time. A task gives up the
// processor only in GetMessage, PeekMessage, WaitMessage, Yield, modal loops and while an intertask
// SendMessage waits. See docs/session.md.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "wintypes.h"

namespace win {

enum class ClockMode {
  Real,    // monotonic time; idle waits sleep in poll until the next timer or event
  Driven,  // time moves only when the harness advances it, or jumps to the next timer when every task waits
};

struct SessionOptions {
  ClockMode clock = ClockMode::Driven;
  DWORD tickOrigin = 0;             // GetTickCount at start
  size_t queueLimit = 4096;         // posted messages a task queue holds before posts fail
  std::vector<std::string> modulePath;  // directories searched for modules and programs
  int screenWidth = 1024;
  int screenHeight = 768;
  std::string mainTaskName = "MAIN";
  // In driven mode, how long a wait with nothing but sockets to wake it may take in real time before the
  // session reports a deadlock.
  int drivenFdWaitMs = 5000;
  // The task threads share the CPU that the session's maker runs on (only one runs at a time), so a
  // handover needs no wake-up of another CPU. Processes the session starts get every CPU.
  bool oneCpu = true;
};

class SessionImpl;

class Session {
 public:
  explicit Session(SessionOptions options = {});
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  static Session* Current();

  // Tasks. entry runs on the task's own stack; the task ends (its windows, timers and hooks with it) when
  // entry returns. The new task first runs when the calling task next yields.
  HTASK StartTask(const std::string& name, std::function<int()> entry);
  HTASK MainTask() const;
  bool TaskAlive(HTASK task) const;
  int TaskExitCode(HTASK task) const;  // last exit code of an ended task, -1 when unknown
  // Told as each task ends, after its windows have gone: its handle, name (a program's module name) and
  // exit code. It runs in the ending task's turn and must not wait.
  using TaskEndListener = std::function<void(HTASK task, const std::string& name, int exitCode)>;
  void SetTaskEndListener(TaskEndListener listener);
  void SetQueueLimit(HTASK task, size_t limit);
  size_t QueueLength(HTASK task) const;

  // Driving: run every task that can run, polling event sources without waiting, until all wait. The
  // main task's messages are translated (TranslateMessage) and dispatched meanwhile.
  void RunUntilIdle();
  // Advances the driven clock by ms, firing timers in order, running until idle at each step; with the
  // real clock runs the loop for ms of real time.
  void RunFor(DWORD ms);
  // Runs until pred is true (checked whenever the session is idle) or ms of session time pass.
  bool RunUntil(const std::function<bool()>& pred, DWORD ms);
  // Runs until Stop (or a stop signal) with the real clock; used by the session executable.
  void Run();
  void Stop();  // async-signal-safe; a loop of the main task's own sees WM_QUIT
  bool StopRequested() const;
  // Asks every task to quit (WM_QUIT), waits up to graceMs of session time, then ends what is left.
  void Shutdown(DWORD graceMs);

  // The clock.
  DWORD Now() const;
  void AdvanceClock(DWORD ms);      // driven clock only; timers fire at the next run
  void SetTickCount(DWORD value);   // driven clock only

  // Input as the display would deliver it.
  void KeyDown(int vk);
  void KeyUp(int vk);
  void MouseMove(int x, int y);
  // WM_xBUTTONDOWN, UP or DBLCLK; a double click reaches a window whose class lacks CS_DBLCLKS as a down.
  void MouseButton(UINT buttonMessage, int x, int y);
  // The wheel, delta 120 a notch (positive away from the user): WM_VSCROLL SB_LINEUP or SB_LINEDOWN a
  // notch and SB_ENDSCROLL to the window under the cursor, or its nearest ancestor with WS_VSCROLL.
  void MouseWheel(int delta, int x, int y);

  // Sounds made through MessageBeep since the last ClearBeeps.
  const std::vector<UINT>& Beeps() const;
  void ClearBeeps();

  // Event sources for other layers (Windows Sockets' WSAAsyncSelect): callback runs from the poll loop,
  // inside whichever task holds the processor, when fd shows any of events (poll(2) bits).
  using FdCallback = std::function<void(int fd, short revents)>;
  int WatchFd(int fd, short events, FdCallback callback);
  void ChangeFdEvents(int watch, short events);
  void UnwatchFd(int watch);

  // A child process to be reaped; onExit runs with its wait status.
  void WatchChild(int pid, std::function<void(int status)> onExit);

  // Leaked handles at the end of a test: live windows, classes, hooks, timers, loaded modules, started
  // processes and running tasks other than the main one, and windows destroyed twice; one entry each.
  std::vector<std::string> LeakReport() const;
  // The debug report of every handle family, one line each, "" when clean: LeakReport's entries, then
  // KERNEL's (global memory, files) and GDI's (objects other than stock ones). Leaks::Lasting leaves out
  // what ends with its task anyway (windows, classes, timers, hooks, tasks and processes), as Windows
  // reclaimed those but not global memory, GDI objects or loaded libraries; double frees are always in.
  enum class Leaks { All, Lasting };
  std::string HandleReport(Leaks which = Leaks::All) const;

 private:
  std::unique_ptr<SessionImpl> impl_;
};

// Hooks for the layers above the core.
struct PaintHooks {
  // BeginPaint asks for a device context clipped to the update region (disjoint rectangles in client
  // coordinates), EndPaint returns it.
  std::function<HDC(HWND hwnd, const std::vector<RECT>& update)> begin;
  std::function<void(HWND hwnd, HDC hdc)> end;
  // DefWindowProc's WM_ERASEBKGND fills with the class brush; answers whether it did.
  std::function<bool(HWND hwnd, HDC hdc, HBRUSH brush)> erase;
  // A window is gone (after WM_NCDESTROY): what GDI keeps for it can go too.
  std::function<void(HWND hwnd)> destroyed;
};
void SetPaintHooks(PaintHooks hooks);
// A window's update region (disjoint rectangles in client coordinates) and whether its background
// still has to be erased; false for a handle that is no window.
bool GetUpdateRects(HWND hwnd, std::vector<RECT>* rects, bool* erase);

// USER's window layer (non-client area, menu bars, moving and sizing, cursors) stands in front of the
// core's DefWindowProc: with a hook set, DefWindowProc is the hook, which hands what it does not answer
// itself to BaseDefWindowProc. Null restores the core's answers alone.
using DefWindowProcHook = std::function<LRESULT(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)>;
void SetDefWindowProcHook(DefWindowProcHook hook);
LRESULT BaseDefWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// What GDI, which the core does not link, tells USER: its share of free resources
// (GetFreeSystemResources(GFSR_GDIRESOURCES)) and its handle report ("" when clean).
struct GdiHooks {
  std::function<UINT()> freeResources;
  std::function<std::string()> handleReport;
};
void SetGdiHooks(GdiHooks hooks);

class SoundBackend {
 public:
  virtual ~SoundBackend() = default;
  virtual void Beep(UINT type) = 0;
};
// A player beside the recorder; null for none (win_sound.h has the players).
void SetSoundBackend(std::shared_ptr<SoundBackend> backend);
std::shared_ptr<SoundBackend> GetSoundBackend();

}  // namespace win
