/*
 * Hands out PARAMSTRUCT slots from a last-in, first-out free list and adds a whole chunk when the
 * list is empty. Chunks are neither moved nor released while the pool lives, so a node's address
 * stays valid across growth and even across Clear, which takes back every node at once whatever
 * its state.
 */
#include "param_pool.h"

#include <cstdint>
#include <cstring>

#include "invariant.h"

namespace hubx {

PARAMSTRUCT* ParamPool::Get() {
  // With 2, two calls pass and the third returns null; that call leaves the counter at -1, which
  // ends the simulation.
  if (failAfter_ >= 0 && failAfter_-- == 0) return nullptr;
  if (free_.empty()) {
    chunks_.push_back(std::make_unique<Node[]>(kChunk));
    Node* chunk = chunks_.back().get();
    // Pushed last to first, so the back of the list is chunk[0].
    for (size_t i = kChunk; i-- > 0;) free_.push_back(&chunk[i]);
  }
  Node* n = free_.back();
  free_.pop_back();
  TOLVEX_ASSERT(n->state == State::Free);
  n->ps = PARAMSTRUCT{};
  n->state = State::Out;
  ++outstanding_;
  TOLVEX_ASSERT(Accounted());
  return &n->ps;
}

ParamPool::Node* ParamPool::NodeOf(const PARAMSTRUCT* ps) const {
  auto p = reinterpret_cast<uintptr_t>(ps);
  for (const auto& c : chunks_) {
    auto base = reinterpret_cast<uintptr_t>(c.get());
    // The remainder test turns away a pointer into the middle of a node, which the range test
    // alone would accept.
    if (p >= base && p < base + kChunk * sizeof(Node) && (p - base) % sizeof(Node) == 0)
      return reinterpret_cast<Node*>(p);
  }
  return nullptr;
}

bool ParamPool::Is(const PARAMSTRUCT* ps, State state) const {
  const Node* n = NodeOf(ps);
  return n && n->state == state;
}

// A structure is queued from out (posted) and out again from queued (delivered), nothing else.
void ParamPool::Mark(PARAMSTRUCT* ps, State state) {
  Node* n = NodeOf(ps);
  TOLVEX_ASSERT(n && state != State::Free && n->state == (state == State::Queued ? State::Out : State::Queued));
  if (n) n->state = state;
}

bool ParamPool::Put(PARAMSTRUCT* ps, State expected) {
  Node* n = NodeOf(ps);
  if (!n || n->state != expected) return false;
  TOLVEX_ASSERT(outstanding_ > 0);
  n->state = State::Free;
  free_.push_back(n);
  --outstanding_;
  TOLVEX_ASSERT(Accounted());
  return true;
}

void ParamPool::Clear() {
  free_.clear();
  for (const auto& c : chunks_)
    for (size_t i = kChunk; i-- > 0;) {
      c[i].state = State::Free;
      free_.push_back(&c[i]);
    }
  outstanding_ = 0;
  failAfter_ = -1;
}

}  // namespace hubx
