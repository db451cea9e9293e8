// A program around the request engine for tests without a desktop session: unit handles in a handle
// table, windows as numbers that exist until closed, posts kept per window, and packets either handed
// to a transport list or kept for the test.
#pragma once

#include <deque>
#include <map>
#include <memory>
#include <set>
#include <span>
#include <vector>

#include "comunit.h"
#include "engine_port.h"
#include "handle_table.h"
#include "transport.h"

struct PostedMessage {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

class UnitPort : public EnginePort {
 public:
  // Packets go to transports when given, else they are kept in sent (completed at once unless
  // holdCompletions is set).
  explicit UnitPort(TransportList* transports = nullptr) : transports_(transports) {}

  std::span<uint8_t> LockUnit(WORD handle) override;
  void UnlockUnit(WORD handle) override;
  void FreeUnit(WORD handle) override;
  WORD NewUnit(std::span<const uint8_t> bytes) override;
  bool Post(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
  void SendPacket(Packet& packet) override;

  HWND OpenWindow();
  void CloseWindow(HWND window) { windows_.erase(window); }
  bool IsWindow(HWND window) const { return windows_.count(window) != 0; }

  // A handle holding the bytes, as a client would submit it.
  WORD Handle(std::span<const uint8_t> bytes) { return NewUnit(bytes); }
  std::vector<uint8_t> Bytes(WORD handle) const;
  size_t LiveHandles() const { return units_.Live(); }
  // Takes the messages posted to window so far; their handles are freed after their bytes are kept.
  struct Received {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    std::vector<uint8_t> unit;
  };
  std::vector<Received> Take(HWND window);

  std::vector<Packet> sent;
  bool holdCompletions = false;
  bool failAllocations = false;
  int locked = 0;

 private:
  TransportList* transports_;
  win::HandleTable<std::vector<uint8_t>> units_{"unit"};
  std::set<HWND> windows_;
  HWND nextWindow_ = 0x100;
  std::map<HWND, std::vector<PostedMessage>> posts_;
};
