// The trap table forms that fill a "Trap Agent": the RCDATA resource (16-bit numbers) and the
// memory block (32-bit numbers), each marked (agent name, version 0) or short. Both are read only
// within their bytes: a number or string that runs past the end fails the table.
#pragma once

#include <string>
#include <vector>

#include "trap_entry_block.h"

namespace alertvoy {

enum class TableStatus {
  Ok,
  Truncated,    // a number or string runs past the end, or a string is not terminated
  BadVersion,   // a marked table whose version is not 0
  BadTrapId,    // a trap id of 0, or one already in the table
};

struct TrapTable {
  bool marked = false;   // without the mark the agent takes language text 1039 as its name
  std::string agentName;
  std::vector<TrapEntryFields> entries;  // enabled normalised to 0 or 1
};

TableStatus ReadTrapTableResource(const BYTE* bytes, size_t size, TrapTable& table);
// The block's first DWORD is its size, which bounds the reading (and is itself bounded by the
// allocation of a FARPOOL block).
TableStatus ReadTrapTableBlock(const BYTE* block, TrapTable& table);

}  // namespace alertvoy
