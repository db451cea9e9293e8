// TrapDbRecord: the 471-byte record that the trap manager's "Trap Database" action hands to the trap
// browser, which appends it to the trap file.
#pragma once

#include "typed_address.h"

#pragma pack(push, 1)
struct TrapDbRecord {
  char timeText[80];
  char eventText[255];
  TypedAddress address;
  char addressName[32];   // the address class's name of the address, at most 31 characters
  char severityName[32];  // at most 30 characters
  DWORD severityColor;    // COLORREF

  TrapDbRecord() { std::memset(static_cast<void*>(this), 0, sizeof *this); }
};
#pragma pack(pop)

static_assert(sizeof(TrapDbRecord) == 471);
static_assert(offsetof(TrapDbRecord, address) == 335);
static_assert(offsetof(TrapDbRecord, addressName) == 403);
static_assert(offsetof(TrapDbRecord, severityName) == 435);
static_assert(offsetof(TrapDbRecord, severityColor) == 467);
