#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "session_fixture.h"

extern char** environ;

namespace {

using namespace testing_session;

class SessionHarnessTest : public SessionTest {};

TEST_F(SessionHarnessTest, AWatchedDescriptorWakesTheLoopAndItsCallbackPosts) {
  RegisterRecorder();
  HWND h = CreateWindow("Recorder", "sock", WS_OVERLAPPED, 0, 0, 1, 1, 0, 0, 0, nullptr);
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  int watch = session.WatchFd(fds[0], POLLIN, [&](int fd, short) {
    char c;
    if (read(fd, &c, 1) == 1) PostMessage(h, WM_USER, c, 0);
  });
  // The pipe is still empty here, so this run shows that a watch alone posts nothing.
  session.RunUntilIdle();
  EXPECT_TRUE(MessagesOf(h, {WM_USER}).empty());
  ASSERT_EQ(write(fds[1], "x", 1), 1);
  session.RunUntilIdle();
  ASSERT_EQ(MessagesOf(h, {WM_USER}).size(), 1u);
  EXPECT_EQ(Log().back().wParam, 'x');
  session.UnwatchFd(watch);
  close(fds[0]);
  close(fds[1]);
}

TEST_F(SessionHarnessTest, ADescriptorCallbackMaySendToAnotherTask) {
  RegisterRecorder();
  HWND peer = 0;
  // peer is filled in by the task's own body, so the loop has to run once before a callback may
  // send to it.
  HTASK t = session.StartTask("PEER", [&] {
    peer = CreateWindow("Recorder", "peer", WS_OVERLAPPED, 0, 0, 1, 1, 0, 0, 0, nullptr);
    MSG m;
    while (GetMessage(&m, 0, 0, 0)) DispatchMessage(&m);
    return 0;
  });
  session.RunUntilIdle();
  // Doubles wParam for WM_USER, so an answer can be matched to the byte sent: 'a' is 97 and gives
  // 194, 'b' gives 196.
  Handler() = [](HWND, UINT m, WPARAM w, LPARAM, bool* handled) -> LRESULT {
    *handled = m == WM_USER;
    return static_cast<LRESULT>(w * 2);
  };
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  std::vector<LRESULT> answers;
  // Takes one byte a call. With "ab" in the pipe the descriptor stays readable after the first
  // read, so a second call has to follow for both answers to appear.
  int watch = session.WatchFd(fds[0], POLLIN, [&](int fd, short) {
    char c;
    if (read(fd, &c, 1) == 1) answers.push_back(SendMessage(peer, WM_USER, c, 0));
  });
  ASSERT_EQ(write(fds[1], "ab", 2), 2);
  session.RunUntilIdle();
  EXPECT_EQ(answers, (std::vector<LRESULT>{'a' * 2, 'b' * 2}));
  session.UnwatchFd(watch);
  close(fds[0]);
  close(fds[1]);
  // WM_QUIT makes the peer's GetMessage return 0, which ends its loop and lets the task return.
  PostAppMessage(t, WM_QUIT, 0, 0);
  session.RunUntilIdle();
  EXPECT_FALSE(session.TaskAlive(t));
}

TEST_F(SessionHarnessTest, YieldLetsOtherTasksRunAndTaskCountsFollow) {
  RegisterRecorder();
  std::vector<std::string> trace;
  HWND windowOfA = 0;
  HTASK a = session.StartTask("A", [&] {
    windowOfA = CreateWindow("Recorder", "a", WS_OVERLAPPED, 0, 0, 1, 1, 0, 0, 0, nullptr);
    for (int i = 0; i < 3; ++i) {
      trace.push_back(std::string(1, 'a') + char('0' + i));
      Yield();
    }
    return 1;
  });
  session.StartTask("B", [&] {
    for (int i = 0; i < 3; ++i) {
      trace.push_back(std::string(1, 'b') + char('0' + i));
      Yield();
    }
    return 2;
  });
  EXPECT_EQ(GetNumTasks(), 3u);
  EXPECT_TRUE(IsTask(a));
  struct Ended {
    HTASK task;
    std::string name;
    int code;
    bool windowGone;
  };
  std::vector<Ended> ended;
  session.SetTaskEndListener([&](HTASK task, const std::string& name, int code) {
    ended.push_back({task, name, code, !IsWindow(windowOfA)});
  });
  session.RunUntilIdle();
  session.SetTaskEndListener(nullptr);
  EXPECT_EQ(trace, (std::vector<std::string>{"a0", "b0", "a1", "b1", "a2", "b2"}));
  EXPECT_EQ(GetNumTasks(), 1u);
  EXPECT_EQ(session.TaskExitCode(a), 1);
  EXPECT_FALSE(IsTask(a));
  // The listener hears each end once, in order, with the task's name and code, after its windows went.
  ASSERT_EQ(ended.size(), 2u);
  EXPECT_EQ(ended[0].task, a);
  EXPECT_EQ(ended[0].name, "A");
  EXPECT_EQ(ended[0].code, 1);
  EXPECT_TRUE(ended[0].windowGone);
  EXPECT_EQ(ended[1].name, "B");
  EXPECT_EQ(ended[1].code, 2);
}

TEST(SessionLifetime, EndingTheSessionEndsTasksThatStillWait) {
  bool unwound = false;
  {
    win::Session s;
    // The guard sets the flag from its destructor, so unwound turns true if the waiting task's
    // stack is unwound and stays false if it is merely abandoned.
    s.StartTask("WAITER", [&] {
      struct Guard {
        bool* flag;
        ~Guard() { *flag = true; }
      } g{&unwound};
      MSG m;
      while (GetMessage(&m, 0, 0, 0)) {
      }
      return 0;
    });
    s.RunUntilIdle();
    EXPECT_EQ(GetNumTasks(), 2u);
  }
  EXPECT_TRUE(unwound);
  EXPECT_EQ(win::Session::Current(), nullptr);
}

TEST(SessionLifetime, TheRealClockRunsTimersInRealTime) {
  win::SessionOptions o;
  o.clock = win::ClockMode::Real;
  win::Session s(o);
  // A lambda without captures is needed for the timer callback, so the counter is static and is
  // reset by hand for repeated runs.
  static int ticks;
  ticks = 0;
  UINT id = SetTimer(0, 0, 10, [](HWND, UINT, UINT, DWORD) { ++ticks; });
  DWORD start = GetTickCount();
  s.RunFor(60);
  EXPECT_GE(GetTickCount() - start, 60u);
  // 60 ms hold at most six periods of 10 ms; the low bound of 2 leaves room for a slow machine.
  EXPECT_GE(ticks, 2);
  EXPECT_LE(ticks, 6);
  KillTimer(0, id);
}

TEST(SessionExecutable, RunsHeadlessUntilTerminated) {
  int err[2];
  ASSERT_EQ(pipe(err), 0);
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_adddup2(&fa, err[1], 2);
  posix_spawn_file_actions_addclose(&fa, err[0]);
  std::vector<std::string> env;
  std::vector<char*> envp;
  for (char** e = environ; *e; ++e)
    if (strncmp(*e, "DISPLAY=", 8) != 0) envp.push_back(*e);
  envp.push_back(nullptr);
  // Without the default programs: PORTKEP2 would take the machine's trap port.
  const char* argv[] = {SESSION_EXE, "--no-default", "--start", "no-such-program-of-tolvex", nullptr};
  pid_t pid;
  ASSERT_EQ(posix_spawn(&pid, SESSION_EXE, &fa, nullptr, const_cast<char**>(argv), envp.data()), 0);
  close(err[1]);
  std::string out;
  char buf[256];
  // Stopped only once it runs: a stop while it starts leaves the programs after the current one unstarted.
  while (out.find("tolvex-session: running") == std::string::npos) {
    ssize_t n = read(err[0], buf, sizeof buf);
    if (n <= 0) break;
    out.append(buf, static_cast<size_t>(n));
  }
  kill(pid, SIGTERM);
  int status = 0;
  waitpid(pid, &status, 0);
  for (ssize_t n; (n = read(err[0], buf, sizeof buf)) > 0;) out.append(buf, static_cast<size_t>(n));
  close(err[0]);
  posix_spawn_file_actions_destroy(&fa);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << out;
  EXPECT_NE(out.find("headless"), std::string::npos) << out;
  EXPECT_NE(out.find("cannot start no-such-program-of-tolvex"), std::string::npos) << out;
  EXPECT_NE(out.find("stopping"), std::string::npos) << out;
}

}  // namespace
