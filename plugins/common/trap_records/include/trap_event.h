// TrapEvent: the 443-byte record in which every event (an SNMP trap, a threshold's level crossing)
// reaches the trap manager and its actions. Senders build it on the stack and send it synchronously;
// receivers read it in place and never past a field, since any module may have filled it.
#pragma once

#include "typed_address.h"

#pragma pack(push, 1)
struct TrapEvent {
  char timeText[80];
  char eventText[255];  // at most 254 characters
  TypedAddress address;
  char addressName[32];
  DWORD agentId;  // the "Trap Agent" object that owns the trap; 0: the trap manager drops it
  DWORD trapId;   // the trap's id in that agent's table

  // Every byte 0 (the address as its constructor leaves it).
  TrapEvent() { std::memset(static_cast<void*>(this), 0, sizeof *this); }
};
#pragma pack(pop)

static_assert(sizeof(TrapEvent) == 443);
static_assert(offsetof(TrapEvent, eventText) == 80);
static_assert(offsetof(TrapEvent, address) == 335);
static_assert(offsetof(TrapEvent, addressName) == 403);
static_assert(offsetof(TrapEvent, agentId) == 435);
static_assert(offsetof(TrapEvent, trapId) == 439);
