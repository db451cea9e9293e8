// TrapEntryBlock: one trap table entry as a trap agent hands it to a "Trap Agent" object
// (OM_AGENT_ADD_TRAP): DWORD blockSize, DWORD trapId, WORD enabled, name, description.
#pragma once

#include <optional>
#include <string>

#include "wintypes.h"

inline constexpr DWORD kTrapEntryHeader = 10;  // the smallest block: size, trap id and enabled

struct TrapEntryFields {
  DWORD trapId = 0;
  SHORT enabled = 0;
  std::string name;
  std::string description;
};

// A FARPOOL block of the entry (size = name + description + 12), freed by its sender; null when
// memory is short.
void* MakeTrapEntryBlock(DWORD trapId, WORD enabled, const std::string& name, const std::string& description);

// The entry that a block holds, read only within its declared size (and, for a FARPOOL block,
// within what was allocated): a name or description that the size cuts off, or that is missing,
// ends there. Nothing for a null block or one declaring less than 10 bytes.
std::optional<TrapEntryFields> ReadTrapEntryBlock(const void* block);
