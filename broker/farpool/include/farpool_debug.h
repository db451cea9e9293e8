// Debug view of FARPOOL for tests and for the end of a session: blocks still live and frees that
// went wrong. With debug mode on (FarPoolSetDebug or TOLVEX_FARPOOL_DEBUG=1 in the environment)
// the report is printed to stderr when the process ends.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace farpool {

struct LeakedBlock {
  const void* address;
  uint32_t size;
  uint64_t serial;  // n-th allocation of the run, to find the allocation again
};

struct Report {
  std::vector<LeakedBlock> leaked;
  std::vector<const void*> unknownFrees;  // pointers the pool never handed out
  std::vector<const void*> doubleFrees;   // blocks freed again after their free
  bool Clean() const { return leaked.empty() && unknownFrees.empty() && doubleFrees.empty(); }
  std::string Text() const;
};

Report GetReport();
// The bad frees recorded so far, which are then forgotten (tests that free badly on purpose).
Report TakeBadFrees();
size_t LiveBlocks();
uint64_t AllocationSerial();  // number of allocations so far

void SetDebug(bool on);
bool DebugOn();

// Out-of-memory simulation: the allocation `n` calls from now fails (n = 0: the next one); a
// negative n switches the simulation off.
void FailAllocationAfter(long n);

}  // namespace farpool
