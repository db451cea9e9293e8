// Node storage of the lists and maps: nodes come from blocks of a fixed number of nodes, freed nodes are
// kept for reuse, and all blocks are given back together when the collection becomes empty.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <utility>

#include "afx_exception.h"

// An iteration position in a list or map; NULL after the last element.
struct AFX_POSITION_TAG;
typedef AFX_POSITION_TAG* POSITION;
#define BEFORE_START_POSITION (reinterpret_cast<POSITION>(static_cast<intptr_t>(-1)))

template <class NODE>
class CNodeBlocks {
 public:
  explicit CNodeBlocks(int nBlockSize) : m_nBlockSize(nBlockSize > 0 ? nBlockSize : 1) {}
  ~CNodeBlocks() { FreeAll(); }
  CNodeBlocks(const CNodeBlocks&) = delete;
  CNodeBlocks& operator=(const CNodeBlocks&) = delete;

  template <class... ARGS>
  NODE* New(ARGS&&... args) {
    if (m_pFree == NULL) AddBlock();
    Slot* pSlot = m_pFree;
    m_pFree = pSlot->pNext;
    try {
      return ::new (pSlot->storage) NODE(std::forward<ARGS>(args)...);
    } catch (...) {
      pSlot->pNext = m_pFree;
      m_pFree = pSlot;
      throw;
    }
  }

  void Free(NODE* pNode) {
    pNode->~NODE();
    Slot* pSlot = reinterpret_cast<Slot*>(pNode);
    pSlot->pNext = m_pFree;
    m_pFree = pSlot;
  }

  // Only once every node has been freed (the nodes' destructors have run).
  void FreeAll() {
    while (m_pBlocks != NULL) {
      Block* pNext = m_pBlocks->pNext;
      std::free(m_pBlocks);
      m_pBlocks = pNext;
    }
    m_pFree = NULL;
  }

 private:
  union Slot {
    Slot* pNext;
    alignas(NODE) unsigned char storage[sizeof(NODE)];
  };
  struct Block {
    Block* pNext;
    Slot slots[1];  // m_nBlockSize of them
  };

  void AddBlock() {
    std::size_t nBytes = offsetof(Block, slots) + sizeof(Slot) * (std::size_t)m_nBlockSize;
    Block* pBlock = static_cast<Block*>(std::malloc(nBytes));
    if (pBlock == NULL) AfxThrowMemoryException();
    pBlock->pNext = m_pBlocks;
    m_pBlocks = pBlock;
    Slot* pSlots = reinterpret_cast<Slot*>(reinterpret_cast<unsigned char*>(pBlock) + offsetof(Block, slots));
    for (int i = m_nBlockSize - 1; i >= 0; i--) {
      pSlots[i].pNext = m_pFree;
      m_pFree = &pSlots[i];
    }
  }

  int m_nBlockSize;
  Block* m_pBlocks = NULL;
  Slot* m_pFree = NULL;
};
