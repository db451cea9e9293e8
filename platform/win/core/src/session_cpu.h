// The session's threads on one CPU. Only one of them runs at a time, so they lose nothing by sharing
// one, and a handover between threads of one CPU is a local switch, while a handover to a thread of
// another CPU has to wake that CPU first (on a 15-CPU KVM guest a round trip of two handovers took
// 56 to 72 us across CPUs and 8 us on one). The thread that makes the session is pinned to the CPU it
// runs on, so every task thread it or a task starts is too; processes the session starts get the
// CPUs the process had.
#pragma once

namespace win {

// Pins the calling thread; nothing when the process may use only one CPU anyway or pinning fails.
void PinSessionCpu();
// The thread that pinned gets back the CPUs it had.
void UnpinSessionCpu();

// While a child process is started: the calling thread with the CPUs it had before the session
// pinned it, so that the child inherits those.
class ChildCpus {
 public:
  ChildCpus();
  ~ChildCpus();
  ChildCpus(const ChildCpus&) = delete;
  ChildCpus& operator=(const ChildCpus&) = delete;

 private:
  bool widened_ = false;
};

}  // namespace win
