// The session's threads share one CPU; what the session starts, and the thread after the session,
// get back every CPU the process had.
#include <sched.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "session_fixture.h"

namespace {

int Cpus() {
  cpu_set_t set;
  return sched_getaffinity(0, sizeof set, &set) == 0 ? CPU_COUNT(&set) : 0;
}

// "Cpus_allowed_list" of a /proc status file.
std::string AllowedList(const std::string& status) {
  std::ifstream in(status);
  for (std::string line; std::getline(in, line);)
    if (line.starts_with("Cpus_allowed_list:")) return line.substr(line.find_first_not_of(" \t", 18));
  return "";
}

TEST(SessionCpu, TasksShareOneCpuAndStartedProcessesGetEveryCpu) {
  const int cpus = Cpus();
  if (cpus < 2) GTEST_SKIP() << "the process may use one CPU only";
  const std::string everyCpu = AllowedList("/proc/thread-self/status");
  const std::string out =
      (std::filesystem::temp_directory_path() / ("tolvex-cpu-test-" + std::to_string(getpid()))).string();
  std::filesystem::remove(out);
  {
    win::Session session;
    EXPECT_EQ(Cpus(), 1);
    int taskCpus = 0;
    session.StartTask("PEER", [&] {
      taskCpus = Cpus();
      return 0;
    });
    session.RunUntilIdle();
    EXPECT_EQ(taskCpus, 1);
    const std::string command = "sh -c \"grep Cpus_allowed_list /proc/self/status > " + out + ".part && mv " + out +
                                ".part " + out + "\"";
    ASSERT_GT(WinExec(command.c_str(), SW_HIDE), 32u);
    EXPECT_EQ(Cpus(), 1);  // the session's thread is back on its CPU
    for (int i = 0; i < 500 && !std::filesystem::exists(out); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(AllowedList(out), everyCpu);
    session.RunFor(10);
  }
  EXPECT_EQ(Cpus(), cpus);
  std::filesystem::remove(out);
}

TEST(SessionCpu, ASessionMayLeaveTheThreadsWhereTheyAre) {
  const int cpus = Cpus();
  win::SessionOptions options;
  options.oneCpu = false;
  win::Session session(options);
  EXPECT_EQ(Cpus(), cpus);
}

}  // namespace
