#include "session_cpu.h"

#include <sched.h>

namespace win {
namespace {

// What the thread that pinned had, and the CPU of the session; only the baton holder, or the thread
// making or ending the session, touches them.
cpu_set_t before;
int sessionCpu = -1;

bool SetCpu(int cpu) {
  cpu_set_t one;
  CPU_ZERO(&one);
  CPU_SET(cpu, &one);
  return sched_setaffinity(0, sizeof one, &one) == 0;
}

}  // namespace

void PinSessionCpu() {
  if (sessionCpu >= 0 || sched_getaffinity(0, sizeof before, &before) != 0 || CPU_COUNT(&before) <= 1) return;
  int cpu = sched_getcpu();
  if (cpu >= 0 && CPU_ISSET(cpu, &before) && SetCpu(cpu)) sessionCpu = cpu;
}

void UnpinSessionCpu() {
  if (sessionCpu < 0) return;
  sched_setaffinity(0, sizeof before, &before);
  sessionCpu = -1;
}

ChildCpus::ChildCpus() {
  if (sessionCpu >= 0) widened_ = sched_setaffinity(0, sizeof before, &before) == 0;
}

ChildCpus::~ChildCpus() {
  if (widened_) SetCpu(sessionCpu);
}

}  // namespace win
