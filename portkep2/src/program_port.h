// The request engine's view of the program: units in shareable global memory, posts that wait out a
// full queue, and packets handed to the transports through the program's own window.
#pragma once

#include "engine_port.h"

class ProgramPort : public EnginePort {
 public:
  explicit ProgramPort(HWND window) : window_(window) {}

  std::span<uint8_t> LockUnit(WORD handle) override;
  void UnlockUnit(WORD handle) override;
  void FreeUnit(WORD handle) override;
  WORD NewUnit(std::span<const uint8_t> bytes) override;
  bool Post(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
  void SendPacket(Packet& packet) override;

 private:
  HWND window_;
};
