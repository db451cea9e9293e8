// The archive's record of the objects and classes it has written or read, by index.
#pragma once

#include <unordered_map>
#include <vector>

#include "afx.h"

struct CArchive::ObjectMaps {
  struct Entry {
    void* p;  // CObject* or CRuntimeClass*; NULL for the reserved index 0 and objects whose load failed
    bool bClass;
  };
  // Storing: object or class record -> its index.
  std::unordered_map<const void*, DWORD> stored;
  DWORD nNextIndex = 1;
  // Loading: index -> what it refers to.
  std::vector<Entry> loaded{Entry{NULL, false}};
  // Loading: element -> the collection that created it.
  std::unordered_map<const CObject*, CObject*> creators;
};

// Tags of object records (docs/archive-format.md).
constexpr WORD kNullTag = 0x0000;
constexpr WORD kBigTag = 0x7FFF;
constexpr WORD kClassTag = 0x8000;
constexpr WORD kNewClassTag = 0xFFFF;
constexpr DWORD kBigClassFlag = 0x80000000;
constexpr DWORD kMaxIndex = 0x7FFFFFFF;
constexpr WORD kMaxClassName = 64;
// Objects nested inside one another while loading; deeper input is refused, not followed down the stack.
constexpr int kMaxDepth = 256;
