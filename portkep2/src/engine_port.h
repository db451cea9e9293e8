// What the request engine needs of its program: the clients' unit handles, posts to windows and the
// road to the transports. The program implements it over global memory and its own window.
#pragma once

#include <cstdint>
#include <span>

#include "packet.h"
#include "wintypes.h"

class EnginePort {
 public:
  virtual ~EnginePort() = default;

  // The bytes of a unit handle, locked until UnlockUnit; empty for a handle that is not a live block.
  virtual std::span<uint8_t> LockUnit(WORD handle) = 0;
  virtual void UnlockUnit(WORD handle) = 0;
  virtual void FreeUnit(WORD handle) = 0;
  // A new shareable handle holding exactly bytes; 0 without memory.
  virtual WORD NewUnit(std::span<const uint8_t> bytes) = 0;

  // Posts, retrying while the window's queue is full; false when the window is gone and the post was
  // dropped (what it carried is then the caller's to free).
  virtual bool Post(HWND window, UINT message, WPARAM wParam, LPARAM lParam) = 0;

  // Hands the packet to the transport of its type; the completion may run before this returns.
  virtual void SendPacket(Packet& packet) = 0;
};
