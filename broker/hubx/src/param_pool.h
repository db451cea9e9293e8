// The broker's PARAMSTRUCTs: kept in chunks and recycled, so a send costs no heap allocation, and
// every pointer handed back is checked to be one of ours in the expected state.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "hubx.h"

namespace hubx {

class ParamPool {
 public:
  enum class State : uint8_t { Free, Out, Queued };

  PARAMSTRUCT* Get();  // null when a simulated shortage says so
  // Back to the pool when the structure is in state `expected`; false (nothing done) otherwise.
  bool Put(PARAMSTRUCT* ps, State expected);
  bool Is(const PARAMSTRUCT* ps, State state) const;
  void Mark(PARAMSTRUCT* ps, State state);

  size_t Outstanding() const { return outstanding_; }
  void FailAfter(long n) { failAfter_ = n < 0 ? -1 : n; }
  void Clear();

 private:
  struct Node {
    PARAMSTRUCT ps;  // first, so a PARAMSTRUCT pointer is its node's pointer
    State state;
  };
  static constexpr size_t kChunk = 1024;
  Node* NodeOf(const PARAMSTRUCT* ps) const;
  // Every structure of every chunk is out (or queued) or in the free list.
  bool Accounted() const { return outstanding_ + free_.size() == chunks_.size() * kChunk; }

  std::vector<std::unique_ptr<Node[]>> chunks_;
  std::vector<Node*> free_;
  size_t outstanding_ = 0;
  long failAfter_ = -1;
};

}  // namespace hubx
