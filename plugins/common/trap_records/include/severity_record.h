// SeverityRecord: the 39 bytes of a severity as "Severity" objects copy them in and out and write
// them to archives.
#pragma once

#include <cstddef>
#include <cstring>

#include "wintypes.h"

#pragma pack(push, 1)
struct SeverityRecord {
  WORD id;        // the index the trap entries and the alarm messages carry
  char name[33];  // NUL-terminated, at most 32 characters
  DWORD colour;   // COLORREF 0x00BBGGRR

  SeverityRecord() { std::memset(static_cast<void*>(this), 0, sizeof *this); }
};
#pragma pack(pop)

static_assert(sizeof(SeverityRecord) == 39);
static_assert(offsetof(SeverityRecord, name) == 2);
static_assert(offsetof(SeverityRecord, colour) == 35);
